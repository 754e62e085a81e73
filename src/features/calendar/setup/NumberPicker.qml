import QtQuick
import Vantrel

// A labelled number in minutes with minus and plus buttons, each enabled
// (cyan) only while a step is left on its side.
Column {
    id: picker

    property alias label: labelText.text
    property alias minimum: stepper.minimum
    property alias maximum: stepper.maximum
    property alias step: stepper.step
    property alias value: stepper.value

    spacing: 8

    NumberStepper {
        id: stepper
    }

    Text {
        id: labelText
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.7)
        font.pixelSize: Type.caption
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16
        IconButton {
            objectName: picker.objectName + "Minus"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "remove_circle_outline"
            iconColor: stepper.canDecrease ? Colors.cyan500 : Qt.rgba(1, 1, 1, 0.38)
            enabled: stepper.canDecrease
            Accessible.name: "Mniej: " + picker.label
            onClicked: stepper.decrease()
        }
        Text {
            objectName: picker.objectName + "Value"
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            width: 90
            horizontalAlignment: Text.AlignHCenter
            text: stepper.value + " min"
            Accessible.name: picker.label + ": " + text
            color: "white"
            font.pixelSize: Type.subtitle
            font.bold: true
        }
        IconButton {
            objectName: picker.objectName + "Plus"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "add_circle_outline"
            iconColor: stepper.canIncrease ? Colors.cyan500 : Qt.rgba(1, 1, 1, 0.38)
            enabled: stepper.canIncrease
            Accessible.name: "Więcej: " + picker.label
            onClicked: stepper.increase()
        }
    }
}
