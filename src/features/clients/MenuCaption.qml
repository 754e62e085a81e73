import QtQuick
import Vantrel

// The heading of a group of entries in a pop-up menu; not a choice itself.
Text {
    textFormat: Text.PlainText
    leftPadding: 16
    topPadding: 8
    bottomPadding: 4
    color: Colors.grey600
    font.pixelSize: Type.caption
    font.weight: FontWeights.medium
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
