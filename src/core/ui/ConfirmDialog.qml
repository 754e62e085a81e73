import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// A modal yes-or-no question. Only the action button, or Return, answers yes;
// the decline button, Escape and a press outside all answer no.
ThemedDialog {
    id: dialog

    property string message
    property string declineText: "Anuluj"
    property string actionText: "OK"
    property color actionColor: dialog.theme.primary
    // A filled action button (destructive questions) instead of a text one.
    property bool actionFilled: false

    signal answered(bool yes)

    property var _onAnswer: null
    property bool _yes: false

    // Opens the dialog; onAnswer(yes) is called once it closes.
    function ask(onAnswer) {
        _onAnswer = onAnswer;
        open();
    }
    function answerYes() {
        dialog._yes = true;
        dialog.close();
    }

    anchors.centerIn: Overlay.overlay
    // 400 also before the dialog has a window: a width that jumped from a
    // stand-in to 400 moved the message's line break while the style worked
    // out the dialog's height (a binding loop on implicitHeight).
    width: Overlay.overlay ? Math.min(400, Overlay.overlay.width - 48) : 400
    padding: 24
    topPadding: 16

    onEnterPressed: dialog.answerYes()
    onAboutToShow: _yes = false
    onClosed: {
        const yes = _yes;
        const callback = _onAnswer;
        _yes = false;
        _onAnswer = null;
        answered(yes);
        if (callback)
            callback(yes);
    }

    header: Text {
        objectName: "confirmTitle"
        textFormat: Text.PlainText
        text: dialog.title
        visible: text.length > 0
        color: dialog.theme.onSurface
        font.pixelSize: Type.titleMedium
        topPadding: 24
        leftPadding: 24
        rightPadding: 24
        elide: Text.ElideRight
    }

    contentItem: Text {
        objectName: "confirmMessage"
        textFormat: Text.PlainText
        text: dialog.message
        color: dialog.theme.dark ? Qt.rgba(1, 1, 1, 0.8) : Colors.onSurfaceVariant
        font.pixelSize: Type.body
        wrapMode: Text.Wrap
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 24
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.top: parent.top
            spacing: 8

            Button {
                objectName: "confirmDecline"
                // own text: the callers' fixed words
                text: dialog.declineText
                flat: true
                Material.foreground: dialog.theme.primary
                onClicked: dialog.close()
            }
            Button {
                objectName: "confirmAction"
                // own text: the callers' fixed words
                text: dialog.actionText
                flat: !dialog.actionFilled
                highlighted: dialog.actionFilled
                Material.accent: dialog.actionColor
                Material.foreground: dialog.actionFilled ? "white" : dialog.actionColor
                onClicked: dialog.answerYes()
            }
        }
    }
}
