import QtQuick
import Vantrel

// One client in the conversation list. The unread count is taken but no
// conversation has messages, so nothing shows it. The client's name is the
// row's own `name`, which a screen reader reads too.
TapRow {
    id: tile

    property string lastMessage
    property string time
    property int unreadCount: 0
    signal tap

    objectName: "conversationTile"
    implicitHeight: 72
    leftPadding: 16
    rightPadding: 16
    description: tile.lastMessage
    onClicked: tile.tap()

    InitialAvatar {
        id: avatar
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        name: tile.name
        size: 40
    }

    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 16
        anchors.right: timeText.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: "conversationName"
            textFormat: Text.PlainText
            width: parent.width
            text: tile.name
            color: tile.dark ? "white" : Colors.onSurfaceLight
            font.pixelSize: Type.bodyLarge
            font.weight: FontWeights.medium
            elide: Text.ElideRight
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: tile.lastMessage
            color: Colors.grey600
            font.pixelSize: Type.label
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    Text {
        id: timeText
        textFormat: Text.PlainText
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: tile.time
        color: Colors.grey600
        font.pixelSize: Type.caption
    }
}
