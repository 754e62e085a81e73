import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// "Pokaż całość" under an outside text shown only in part: opens the whole
// of it in a FullTextDialog, made for each opening and gone when closed.
Button {
    id: button
    objectName: "fullTextButton"

    // Whether the ring sits on a dark ground (the theme's, unless the
    // control stands on a bar of its own colour).
    property bool ringOnDark: Material.theme === Material.Dark
    // The whole text, as stored, and the dialog's title.
    property string fullText
    property string title
    property color tint: Colors.primaryBlue

    // A screen reader's press (the style's buttons ignore it in Qt 6.4).
    function accessiblePressAction() {
        if (button.enabled)
            button.clicked();
    }

    // Read by its text, with its state and press (ControlAccess).
    Accessible.name: button.text
    ControlAccess.exposed: true
    // Return and Enter press it as Space does.
    Keys.onReturnPressed: button.accessiblePressAction()
    Keys.onEnterPressed: button.accessiblePressAction()

    function openFull() {
        DialogOpener.open(gate, dialogComponent, button, {
            title: button.title,
            text: button.fullText
        });
    }

    text: "Pokaż całość"
    flat: true
    leftPadding: 0
    rightPadding: 8
    onClicked: button.openFull()

    contentItem: Text {
        textFormat: Text.PlainText
        text: button.text
        color: button.tint
        font.pixelSize: Type.body
        font.weight: FontWeights.medium
        verticalAlignment: Text.AlignVCenter
    }

    // The keyboard's focus: the style's ripple is faint on dark cards.
    FocusRing {
        target: button.background
        shown: button.visualFocus
        dark: button.ringOnDark
        cornerRadius: 4
        outset: 2
    }

    // One dialog at a time.
    CommandGate {
        id: gate
    }

    Component {
        id: dialogComponent
        FullTextDialog {
        }
    }
}
