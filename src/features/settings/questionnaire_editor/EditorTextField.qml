import QtQuick
import Vantrel
import QtQuick.Controls
import QtQuick.Layouts

// An outlined text input of one or more lines with its validation message
// underneath. Only a multi-line field takes line breaks; in a one-line field
// Return is `accepted`, for the dialog's main action (the text input takes
// the key before the dialog can).
ColumnLayout {
    id: field
    property alias text: input.text
    property alias placeholderText: input.placeholderText
    property alias input: input
    // What a screen reader calls the field: its caption.
    property string name
    property int lines: 1
    property string errorText

    signal accepted

    function _oneLineReturn(event: KeyEvent) {
        event.accepted = field.lines === 1;
        if (event.accepted)
            field.accepted();
    }

    spacing: 4

    TextArea {
        id: input
        objectName: field.objectName + "Input"
        textFormat: TextEdit.PlainText
        Layout.fillWidth: true
        Layout.preferredHeight: field.lines * input.font.pixelSize * 1.4 + input.topPadding
                                + input.bottomPadding
        wrapMode: TextEdit.Wrap
        // No field here wants a tab: Tab and Shift+Tab go on to the next or
        // previous control rather than into the text (Shift may come with
        // Tab itself rather than as Backtab).
        Keys.onTabPressed: event => {
            const back = (event.modifiers & Qt.ShiftModifier) !== 0;
            input.nextItemInFocusChain(!back).forceActiveFocus(back ? Qt.BacktabFocusReason : Qt.TabFocusReason);
        }
        Keys.onBacktabPressed: input.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
        Accessible.name: field.name
        topPadding: 12
        bottomPadding: 12
        leftPadding: 12
        rightPadding: 12
        font.pixelSize: Type.body
        color: Colors.grey900
        placeholderTextColor: Colors.grey500
        selectByMouse: true
        Keys.onReturnPressed: event => field._oneLineReturn(event)
        Keys.onEnterPressed: event => field._oneLineReturn(event)
        background: Rectangle {
            radius: 8
            color: Colors.grey50
            border.width: input.activeFocus ? 2 : 1
            border.color: field.errorText !== "" ? Colors.errorRed
                                                 : input.activeFocus ? Colors.primaryBlue : Colors.grey400
        }
    }

    Label {
        objectName: field.objectName + "Error"
        textFormat: Text.PlainText
        visible: field.errorText !== ""
        text: field.errorText
        color: Colors.errorRed
        font.pixelSize: Type.caption
        leftPadding: 12
    }
}
