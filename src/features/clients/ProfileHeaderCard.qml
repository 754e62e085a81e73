import QtQuick
import Vantrel

// The profile's header: avatar letter, name, e-mail, phone, join date.
SurfaceCard {
    id: card
    objectName: "profileHeaderCard"

    property client client
    property ClientProfileController controller

    implicitHeight: Math.max(avatar.height, details.implicitHeight) + 40

    Rectangle {
        id: avatar
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        width: 80
        height: 80
        radius: 40
        color: Qt.rgba(0x15 / 255, 0x65 / 255, 0xC0 / 255, 0.1)
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: card.controller.initial
            color: "#1565C0"
            font.bold: true
            font.pixelSize: 32
        }
    }
    Column {
        id: details
        anchors.left: avatar.right
        anchors.leftMargin: 20
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Text {
            textFormat: Text.PlainText
            text: DisplayText.line(card.client.name)
            font.pixelSize: 22
            font.bold: true
            color: "#212121"
        }
        IconText {
            icon: "email"
            text: DisplayText.line(card.client.email)
        }
        IconText {
            objectName: "phoneRow"
            visible: card.controller.hasPhone
            icon: "phone"
            text: card.controller.phone
        }
        IconText {
            objectName: "joinedRow"
            icon: "calendar_today"
            text: card.controller.joinedText
            color: "#BDBDBD"
            pixelSize: 12
        }
    }
}
