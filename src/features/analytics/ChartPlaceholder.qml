import QtQuick
import Vantrel

// A card holding the place of a chart that has no data yet.
SurfaceCard {
    id: card

    property string title
    property string subtitle
    property string icon

    objectName: "chartPlaceholder"

    Column {
        anchors.centerIn: parent
        spacing: 8

        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: card.icon
            size: 64
            color: "#BDBDBD"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: card.title
            color: "#757575"
            font.pixelSize: 14
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: card.subtitle
            color: "#BDBDBD"
            font.pixelSize: 12
        }
    }
}
