import QtQuick
import Vantrel

// A label in a 100-pixel column and its value beside it.
Item {
    id: row
    objectName: "bookingInfoRow"

    property string label
    property string value

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight) + 8

    Text {
        id: labelText
        textFormat: Text.PlainText
        width: 100
        text: row.label
        color: Qt.rgba(1, 1, 1, 0.54)
        font.pixelSize: Type.body
    }
    Text {
        id: valueText
        objectName: "bookingInfoValue"
        textFormat: Text.PlainText
        anchors.left: labelText.right
        anchors.right: parent.right
        text: row.value
        color: "white"
        font.pixelSize: Type.body
        wrapMode: Text.Wrap
    }
}
