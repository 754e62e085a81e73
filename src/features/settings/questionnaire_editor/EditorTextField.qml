import QtQuick
import Vantrel
import QtQuick.Controls
import QtQuick.Layouts

// An outlined text input of one or more lines with its validation message
// underneath. Only a multi-line field takes line breaks.
ColumnLayout {
    id: field
    property alias text: input.text
    property alias placeholderText: input.placeholderText
    property alias input: input
    property int lines: 1
    property string errorText

    spacing: 4

    TextArea {
        id: input
        objectName: field.objectName + "Input"
        Layout.fillWidth: true
        Layout.preferredHeight: field.lines * input.font.pixelSize * 1.4 + input.topPadding
                                + input.bottomPadding
        wrapMode: TextEdit.Wrap
        topPadding: 12
        bottomPadding: 12
        leftPadding: 12
        rightPadding: 12
        font.pixelSize: 14
        color: "#212121"
        placeholderTextColor: "#9E9E9E"
        selectByMouse: true
        Keys.onReturnPressed: event => event.accepted = field.lines === 1
        Keys.onEnterPressed: event => event.accepted = field.lines === 1
        background: Rectangle {
            radius: 8
            color: "#FAFAFA"
            border.width: input.activeFocus ? 2 : 1
            border.color: field.errorText !== "" ? "#E53935"
                                                 : input.activeFocus ? "#1565C0" : "#BDBDBD"
        }
    }

    Label {
        objectName: field.objectName + "Error"
        visible: field.errorText !== ""
        text: field.errorText
        color: "#E53935"
        font.pixelSize: 12
        leftPadding: 12
    }
}
