import QtQuick
import QtQuick.Controls
import Vantrel

// "Pokaż całość" under an outside text shown only in part: opens the whole
// of it in a FullTextDialog, made for each opening and gone when closed.
Button {
    id: button
    objectName: "fullTextButton"

    // The whole text, as stored, and the dialog's title.
    property string fullText
    property string title
    property color tint: Colors.primaryBlue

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
        // The keyboard's focus: the style's ripple is faint on dark cards.
        font.underline: button.visualFocus
        verticalAlignment: Text.AlignVCenter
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
