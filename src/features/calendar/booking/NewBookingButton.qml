import QtQuick
import Vantrel

// "Nowa rezerwacja" in the calendar's title bar, a pill beside the view
// switch in its look.
Rectangle {
    id: button
    objectName: "newBookingButton"

    signal clicked

    implicitWidth: content.implicitWidth + 28
    implicitHeight: 32
    radius: height / 2
    color: hover.hovered ? Colors.tint(Colors.cyan500, 0.28) : Colors.tint(Colors.cyan500, 0.16)
    border.width: 1
    border.color: Colors.tint(Colors.cyan500, 0.5)

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: "add"
            size: 18
            color: Colors.cyan500
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: "Nowa rezerwacja"
            color: Colors.cyan500
            font.pixelSize: Type.label
            font.weight: FontWeights.demiBold
        }
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    KeyButtonArea {
        name: "Nowa rezerwacja"
        ringRadius: button.radius
        ringColor: Colors.cyan500
        onActivated: button.clicked()
    }
}
