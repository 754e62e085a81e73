import QtQuick
import Vantrel

// A card of the booking detail page: icon and title, then its rows. With an
// accent colour, the icon and title take it and a bar runs down the left edge.
Rectangle {
    id: card

    property string title
    property string iconName
    // Invalid for a card without colour.
    property color accent
    default property alias rows: rowColumn.data

    readonly property bool accented: accent.valid

    implicitHeight: column.implicitHeight + 32
    radius: 16
    color: Colors.panelNavy
    clip: true

    Rectangle {
        objectName: "cardAccentBar"
        visible: card.accented
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 4
        color: card.accent
    }

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 12

        Row {
            spacing: 8
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                icon: card.iconName
                size: 20
                color: card.accented ? card.accent : Qt.rgba(1, 1, 1, 0.7)
            }
            Text {
                objectName: "cardTitle"
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: card.title
                color: card.accented ? card.accent : "white"
                font.pixelSize: Type.bodyLarge
                font.bold: true
            }
        }

        Column {
            id: rowColumn
            width: parent.width
        }
    }
}
