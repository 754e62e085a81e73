import QtQuick
import Vantrel

// A small icon followed by a line of text.
Row {
    id: row

    property string icon
    property string text
    property color color: Colors.grey600
    property real pixelSize: Type.body

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: row.text
    MaterialIcon {
        anchors.verticalCenter: parent.verticalCenter
        icon: row.icon
        size: row.pixelSize + 2
        color: row.color
    }
    Text {
        textFormat: Text.PlainText
        anchors.verticalCenter: parent.verticalCenter
        text: row.text
        color: row.color
        font.pixelSize: row.pixelSize
    }
}
