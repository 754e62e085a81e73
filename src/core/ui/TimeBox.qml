import QtQuick
import Vantrel

// A picker box for a time: a clock, its label at the left, the time at the
// right. The time's text item is named after the box ("<name>Text").
PickerBox {
    id: timeBox

    property string label
    property string time

    name: timeBox.label + " " + timeBox.time

    MaterialIcon {
        id: clockIcon
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        icon: "access_time"
        size: 20
        color: Qt.rgba(1, 1, 1, 0.6)
    }
    Text {
        textFormat: Text.PlainText
        anchors.left: clockIcon.right
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: timeBox.label
        color: Qt.rgba(1, 1, 1, 0.6)
        font.pixelSize: Type.caption
    }
    Text {
        objectName: timeBox.objectName + "Text"
        textFormat: Text.PlainText
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: timeBox.time
        color: "white"
        font.pixelSize: Type.bodyLarge
        font.bold: true
    }
}
