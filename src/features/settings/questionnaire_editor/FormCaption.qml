import QtQuick
import Vantrel
import QtQuick.Controls

// The caption above a dialog's form field.
Label {
    textFormat: Text.PlainText
    color: Colors.grey600
    font.pixelSize: Type.body
    font.weight: FontWeights.medium
}
