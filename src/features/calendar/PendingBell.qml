import QtQuick
import Vantrel

// The header's bell with the number of pending bookings; absent without one.
Item {
    id: bell
    objectName: "pendingBell"

    // The count as shown, or "" when there is nothing to show.
    property string countText

    visible: countText.length > 0
    implicitWidth: 40
    implicitHeight: 40

    IconButton {
        objectName: "pendingBellButton"
        anchors.fill: parent
        iconName: "notifications"
        tooltip: "Oczekujące rezerwacje"
        Accessible.name: "Oczekujące rezerwacje"
        onClicked: MessageBar.note("Oczekujące rezerwacje")
    }

    Rectangle {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: 2
        anchors.topMargin: 2
        width: Math.max(16, badgeText.implicitWidth + 6)
        height: 16
        radius: 8
        color: Colors.orange500

        Text {
            id: badgeText
            objectName: "pendingBellCount"
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: bell.countText
            color: "white"
            font.pixelSize: Type.tiny
            font.bold: true
        }
    }
}
