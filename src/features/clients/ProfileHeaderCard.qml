import QtQuick
import Vantrel
import Vantrel.Clients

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
        color: Qt.rgba(Colors.primaryBlue.r, Colors.primaryBlue.g, Colors.primaryBlue.b, 0.1)
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: card.controller.initial
            color: Colors.primaryBlue
            font.bold: true
            font.pixelSize: Type.headline
            // The name beside it says the same.
            Accessible.ignored: true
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
            font.pixelSize: Type.titleMedium
            font.bold: true
            color: Colors.grey900
            Accessible.role: Accessible.StaticText
            Accessible.name: text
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
            color: Colors.grey400
            pixelSize: Type.caption
        }
    }
}
