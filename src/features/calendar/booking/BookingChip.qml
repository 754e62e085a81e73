import QtQuick
import Vantrel

// A choice chip of the new-booking dialog: a label and an optional second
// line, cyan while chosen. A radio button to a screen reader, or a check box
// with `checkable` for an on/off chip.
Rectangle {
    id: chip

    property string label
    property string detail
    property bool selected
    property bool checkable: false

    signal chosen

    width: Math.max(textColumn.implicitWidth + 28, 64)
    height: chip.detail.length > 0 ? 44 : 34
    radius: 12
    color: chip.selected ? Colors.tint(Colors.cyan500, 0.25) : (hover.hovered ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(1, 1, 1, 0.08))
    border.color: chip.selected ? Colors.cyan500 : "transparent"

    Column {
        id: textColumn
        anchors.centerIn: parent
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: chip.label
            color: chip.selected ? "white" : Qt.rgba(1, 1, 1, 0.75)
            font.pixelSize: Type.label
            font.bold: chip.selected
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            visible: chip.detail.length > 0
            text: chip.detail
            color: Qt.rgba(1, 1, 1, 0.55)
            font.pixelSize: Type.small
        }
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    KeyButtonArea {
        readonly property bool checked: chip.selected
        name: chip.detail.length > 0 ? chip.label + ", " + chip.detail : chip.label
        ringRadius: chip.radius
        ringColor: Colors.cyan500
        Accessible.role: chip.checkable ? Accessible.CheckBox : Accessible.RadioButton
        Accessible.checkable: true
        Accessible.checked: chip.selected
        onActivated: chip.chosen()
    }
}
