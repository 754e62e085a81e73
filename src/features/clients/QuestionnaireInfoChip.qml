import QtQuick
import Vantrel

// A compact questionnaire value: icon, value and its label.
Rectangle {
    id: chip

    property string icon
    property string label
    property string value

    height: 80
    radius: 8
    color: "#FAFAFA"

    Column {
        anchors.centerIn: parent
        spacing: 4
        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: chip.icon
            size: 20
            color: "#757575"
        }
        Text {
            objectName: "chipValue"
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: chip.value
            font.pixelSize: 14
            font.bold: true
            color: "#212121"
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: chip.label
            font.pixelSize: 10
            color: "#BDBDBD"
        }
    }
}
