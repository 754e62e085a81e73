import QtQuick
import Vantrel

// A card holding the place of a chart that has no data yet.
SurfaceCard {
    id: card

    property string title
    property string subtitle
    property string icon

    objectName: "chartPlaceholder"
    Accessible.role: Accessible.StaticText
    Accessible.name: card.title + ". " + card.subtitle

    Column {
        anchors.centerIn: parent
        spacing: 8

        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: card.icon
            size: 64
            color: Colors.grey400
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: card.title
            color: Colors.grey600
            font.pixelSize: Type.body
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: card.subtitle
            color: Colors.grey400
            font.pixelSize: Type.caption
        }
    }
}
