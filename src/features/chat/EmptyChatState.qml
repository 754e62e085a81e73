import QtQuick
import QtQuick.Controls.Material
import Vantrel

// What the chat area shows before a conversation is chosen.
Column {
    id: emptyState

    readonly property appTheme theme: Themes.of(Material.theme === Material.Dark)

    objectName: "emptyChatState"
    spacing: 16

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 112
        height: 112
        radius: 56
        color: CryptoTheme.withOpacity(Colors.primaryBlue, 0.1)

        MaterialIcon {
            anchors.centerIn: parent
            icon: "chat"
            size: 64
            color: Colors.primaryBlue
        }
    }
    Text {
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Select a conversation"
        color: emptyState.theme.onSurface
        font: emptyState.theme.titleLarge
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Choose a client to start messaging"
        color: Colors.grey600
        font.pixelSize: Type.body
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
