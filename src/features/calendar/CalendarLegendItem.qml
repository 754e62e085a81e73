import QtQuick
import Vantrel

// One legend entry: a small coloured square and its text.
Row {
    id: item

    property color color
    property string text

    spacing: 6

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        radius: 2
        color: item.color
    }
    Text {
        textFormat: Text.PlainText
        anchors.verticalCenter: parent.verticalCenter
        text: item.text
        color: Qt.rgba(1, 1, 1, 0.7)
        font.pixelSize: Type.small
    }
}
