import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// A modal yes-or-no question, answered once it has closed (`answered`). Only
// the action button, or Return, answers yes; the decline button, Escape and a
// press outside all answer no.
ThemedDialog {
    id: dialog

    property string message
    property string declineText: "Anuluj"
    property string actionText: "OK"
    property color actionColor: dialog.theme.primary
    // A filled action button (destructive questions) instead of a text one.
    property bool actionFilled: false

    signal answered(bool yes)

    property bool _yes: false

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

    titleName: "confirmTitle"
    titleSize: Type.titleMedium
    titleWeight: Font.Normal
    defaultButton: actionButton

    onAboutToShow: _yes = false
    onClosed: {
        const yes = _yes;
        _yes = false;
        answered(yes);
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

            TextButton {
                objectName: "confirmDecline"
                // own text: the callers' fixed words
                text: dialog.declineText
                flat: true
                Material.foreground: dialog.theme.primary
                onClicked: dialog.close()
            }
            TextButton {
                id: actionButton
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
