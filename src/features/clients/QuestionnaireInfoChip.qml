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
    color: Colors.grey50
    // Read as one line: "Wiek: 34 lata".
    Accessible.role: Accessible.StaticText
    Accessible.name: chip.label + ": " + chip.value

    Column {
        anchors.centerIn: parent
        spacing: 4
        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: chip.icon
            size: 20
            color: Colors.grey600
        }
        Text {
            objectName: "chipValue"
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: chip.value
            font.pixelSize: Type.body
            font.bold: true
            color: Colors.grey900
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: chip.label
            font.pixelSize: Type.tiny
            color: Colors.grey400
        }
    }
}
