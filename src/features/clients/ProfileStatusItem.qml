import QtQuick
import Vantrel

// One column of the status card: icon, caption and value in its colour.
Column {
    id: item

    property string caption
    // {icon, color, value}
    property var look: ({})
    readonly property string value: look.value ?? ""

    spacing: 4
    // Read as one line: "Zaproszenie: Nie wysłane".
    Accessible.role: Accessible.StaticText
    Accessible.name: item.caption + ": " + item.value
    MaterialIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        icon: item.look.icon ?? ""
        size: 28
        color: item.look.color ?? Colors.grey400
    }
    Text {
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        text: item.caption
        color: Colors.grey400
        font.pixelSize: Type.small
    }
    Text {
        objectName: "statusValue"
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        text: item.value
        color: item.look.color ?? Colors.grey400
        font.pixelSize: Type.label
        font.weight: FontWeights.demiBold
    }
}
