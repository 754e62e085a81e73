import QtQuick
import Vantrel
import QtQuick.Controls

// The caption above a dialog's form field.
Label {
    color: "#757575"
    font.pixelSize: 14
    font.weight: Font.Medium
}
