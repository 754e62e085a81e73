import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// The message bar under an open conversation. Sending is not offered yet:
// both buttons are disabled and what is typed goes nowhere.
Rectangle {
    objectName: "messageInput"
    implicitHeight: 72
    color: "white"

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: Colors.grey200
    }

    IconButton {
        id: attach
        objectName: "attachButton"
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        iconName: "attach_file"
        iconColor: Colors.grey700
        name: "Załącz plik"
        ringOnDark: false
        enabled: false
    }

    PillTextField {
        objectName: "messageField"
        anchors.left: attach.right
        anchors.right: send.left
        anchors.margins: 8
        anchors.verticalCenter: parent.verticalCenter
        placeholderText: "Type a message..."
        // On the white bar whatever the theme.
        ringOnDark: false
    }

    // Disabled until messages can be sent: drawn in the toolkit's disabled
    // filled look, which the style would paint white on this white bar.
    RoundButton {
        id: send
        objectName: "sendButton"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        enabled: false
        Accessible.name: "Wyślij"
        ControlAccess.exposed: true
        background: Rectangle {
            implicitWidth: 48
            implicitHeight: 48
            radius: 24
            color: Colors.grey300
        }
        contentItem: MaterialIcon {
            icon: "send"
            size: 20
            color: Colors.grey500
        }
    }
}
