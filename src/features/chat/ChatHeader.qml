import QtQuick
import Vantrel

// The open conversation's header: who it is with, and call buttons that do
// nothing yet.
Rectangle {
    id: header

    property var client

    objectName: "chatHeader"
    implicitHeight: 72
    color: "white"

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Colors.grey200
    }

    InitialAvatar {
        id: avatar
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        name: header.client ? header.client.name : ""
        size: 40
    }

    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: "chatHeaderName"
            textFormat: Text.PlainText
            text: header.client ? DisplayText.line(header.client.name) : ""
            // The bar is white whatever the theme, so the name is dark.
            color: Colors.grey900
            font.pixelSize: Type.bodyLarge
            font.weight: FontWeights.demiBold
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "chatHeaderStatus"
            textFormat: Text.PlainText
            text: "Active now"
            color: Colors.successGreen
            font.pixelSize: Type.caption
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter

        // On the white bar whatever the theme.
        IconButton {
            iconName: "videocam"
            iconColor: Colors.grey700
            name: "Rozmowa wideo"
            ringOnDark: false
        }
        IconButton {
            iconName: "call"
            iconColor: Colors.grey700
            name: "Zadzwoń"
            ringOnDark: false
        }
        IconButton {
            iconName: "more_vert"
            iconColor: Colors.grey700
            name: "Więcej opcji"
            ringOnDark: false
        }
    }
}
