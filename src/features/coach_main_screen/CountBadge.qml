import QtQuick
import Vantrel

// The orange pill with a count that sits on the calendar button.
Rectangle {
    id: badge

    property string text

    width: Math.max(height, label.implicitWidth + 12)
    height: label.implicitHeight + 4
    radius: 10
    color: Colors.orange500
    border.color: "white"
    border.width: 1.5

    Text {
        id: label
        objectName: "countBadgeText"
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: badge.text
        color: "white"
        font.pixelSize: Type.tiny
        font.bold: true
    }
}
