pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Vantrel
import Vantrel.Calendar

// The decisions a booking's status allows: for a pending one a note and
// reject (asked first) or accept; for an accepted one cancel (asked first)
// or complete; nothing otherwise.
Item {
    id: bar

    property int actions: BookingDetailView.NoActions
    // An accepted booking's later ones at its weekday and time, and the
    // question naming them.
    property int followingCount: 0
    property string followingQuestion

    signal acceptRequested(string note)
    signal rejectRequested(string note)
    signal cancelRequested
    signal completeRequested
    signal cancelFollowingRequested

    // Asks `question` (a ConfirmDialog component); `then` runs on yes.
    function _ask(question: Component, then: var, properties: var) {
        const dialog = DialogOpener.open(askGate, question, bar, properties ?? {}) as ConfirmDialog;
        if (dialog)
            dialog.answered.connect(yes => {
                if (yes)
                    then();
            });
    }

    implicitHeight: column.implicitHeight

    // One question at a time.
    CommandGate {
        id: askGate
    }

    Column {
    id: column
    width: parent.width
    spacing: 12

    Text {
        textFormat: Text.PlainText
        visible: bar.actions === BookingDetailView.PendingActions
        text: "Notatka dla klienta (opcjonalnie):"
        color: Qt.rgba(1, 1, 1, 0.7)
        font.pixelSize: Type.body
    }
    Rectangle {
        visible: bar.actions === BookingDetailView.PendingActions
        width: parent.width
        // Three lines of text and the field's padding.
        height: 3 * noteField.font.pixelSize * 1.4 + 24
        radius: 8
        color: Colors.panelNavy
        ScrollView {
            id: noteScroll
            anchors.fill: parent
            // The note wraps: it never scrolls sideways, so that bar is off
            // the tree too. Its own scroll bar is named for a screen reader.
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
            Component.onCompleted: {
                noteScroll.ScrollBar.horizontal.Accessible.ignored = true;
                noteScroll.ScrollBar.vertical.Accessible.name = "Przewijanie notatki";
            }
            TextArea {
                id: noteField
                objectName: "noteField"
                textFormat: TextEdit.PlainText
                placeholderText: "Dodaj notatke..."
                placeholderTextColor: Qt.rgba(1, 1, 1, 0.38)
                color: "white"
                font.pixelSize: Type.body
                wrapMode: TextEdit.Wrap
                background: null
                Accessible.name: "Notatka dla klienta (opcjonalnie)"
                // The note wants no tab: Tab and Shift+Tab go on to the
                // next or previous control rather than into the text (Shift
                // may come with Tab itself rather than as Backtab).
                Keys.onTabPressed: event => {
                    const back = (event.modifiers & Qt.ShiftModifier) !== 0;
                    noteField.nextItemInFocusChain(!back).forceActiveFocus(back ? Qt.BacktabFocusReason : Qt.TabFocusReason);
                }
                Keys.onBacktabPressed: noteField.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            }
        }
    }
    Row {
        visible: bar.actions === BookingDetailView.PendingActions
        width: parent.width
        spacing: 12
        FilledIconButton {
            objectName: "rejectButton"
            width: (parent.width - parent.spacing) / 2
            text: "Odrzuc"
            iconName: "cancel"
            fillColor: Colors.red500
            onClicked: bar._ask(rejectQuestion, () => bar.rejectRequested(noteField.text))
        }
        FilledIconButton {
            objectName: "acceptButton"
            width: (parent.width - parent.spacing) / 2
            text: "Akceptuj"
            iconName: "check_circle"
            fillColor: Colors.successGreen
            onClicked: bar.acceptRequested(noteField.text)
        }
    }
    Row {
        visible: bar.actions === BookingDetailView.AcceptedActions
        width: parent.width
        spacing: 12
        FilledIconButton {
            objectName: "cancelBookingButton"
            width: (parent.width - parent.spacing) / 2
            text: "Anuluj"
            iconName: "block"
            fillColor: Colors.orange500
            onClicked: bar._ask(cancelQuestion, () => bar.cancelRequested())
        }
        FilledIconButton {
            objectName: "completeButton"
            width: (parent.width - parent.spacing) / 2
            text: "Zakoncz"
            iconName: "done_all"
            fillColor: Colors.infoBlue
            onClicked: bar.completeRequested()
        }
    }
    OutlinedIconButton {
        objectName: "cancelFollowingButton"
        visible: bar.actions === BookingDetailView.AcceptedActions && bar.followingCount > 0
        width: parent.width
        text: "Anuluj także kolejne"
        iconName: "event_busy"
        tint: Colors.orange500
        onClicked: bar._ask(cancelFollowingQuestion, () => bar.cancelFollowingRequested(), {
            "message": bar.followingQuestion
        })
    }

    }

    Component {
        id: rejectQuestion
        ConfirmDialog {
            objectName: "rejectQuestion"
            title: "Odrzucic rezerwacje?"
            message: "Czy na pewno chcesz odrzucic te rezerwacje? Klient zostanie powiadomiony."
            declineText: "Anuluj"
            actionText: "Odrzuc"
            actionColor: Colors.red500
        }
    }
    Component {
        id: cancelFollowingQuestion
        ConfirmDialog {
            objectName: "cancelFollowingQuestion"
            title: "Anulować także kolejne?"
            declineText: "Nie"
            actionText: "Tak, anuluj"
            actionColor: Colors.orange500
        }
    }
    Component {
        id: cancelQuestion
        ConfirmDialog {
            objectName: "cancelQuestion"
            title: "Anulowac rezerwacje?"
            message: "Czy na pewno chcesz anulowac te rezerwacje?"
            declineText: "Nie"
            actionText: "Tak, anuluj"
            actionColor: Colors.orange500
        }
    }
}
