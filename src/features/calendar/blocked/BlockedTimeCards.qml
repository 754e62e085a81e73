pragma ComponentBehavior: Bound
import QtQuick
import Vantrel
import Vantrel.Calendar

// Opens a blocked block's card, asks before a deletion it chose, and
// deletes. The card has a gate of its own, so the question opens while the
// card closes.
Item {
    id: cards

    function open(slotId: string) {
        DialogOpener.open(cardGate, cardComponent, cards, {
            "slotId": slotId
        });
    }

    function ask(ids: var, question: string, doneText: string) {
        const dialog = DialogOpener.open(askGate, questionComponent, cards, {
            "message": question
        }) as ConfirmDialog;
        if (dialog)
            dialog.answered.connect(yes => {
                if (yes)
                    removeGate.run(() => SetupCorrections.removeBlockedSlots(ids, doneText));
            });
    }

    CommandGate {
        id: cardGate
    }
    CommandGate {
        id: askGate
    }
    CommandGate {
        id: removeGate
    }

    Component {
        id: cardComponent
        BlockedTimeCard {
            onRemoveChosen: (ids, question, doneText) => cards.ask(ids, question, doneText)
        }
    }
    Component {
        id: questionComponent
        ConfirmDialog {
            objectName: "removeBlockedQuestion"
            dark: true
            title: "Usuń blokadę"
            actionText: "Usuń"
            actionColor: Colors.red500
            actionFilled: true
        }
    }
}
