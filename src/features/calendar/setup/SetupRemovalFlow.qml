pragma ComponentBehavior: Bound
import QtQuick
import Vantrel
import Vantrel.Calendar

// Removing a gym or slot type: what refers to it is read first; then the
// removal is asked, or refused with the counts (for an active gym with the
// offer to make it inactive instead).
Item {
    id: flow

    function askGym(gym: gym) {
        askGate.run(() => removal.ask(SetupRemoval.GymKind, gym.id, gym.name, gym.isActive));
    }
    function askSlotType(slotType: slotType) {
        askGate.run(() => removal.ask(SetupRemoval.SlotTypeKind, slotType.id, slotType.name, false));
    }

    // One read, then one dialog, at a time.
    CommandGate {
        id: askGate
    }
    CommandGate {
        id: dialogGate
    }
    CommandGate {
        id: writeGate
    }

    SetupRemoval {
        id: removal
        onConfirmNeeded: (kind, id, name, question) => {
            const dialog = DialogOpener.open(dialogGate, questionComponent, flow, {
                "title": kind === SetupRemoval.GymKind ? "Usuń siłownię" : "Usuń typ treningu",
                "message": question
            }) as ConfirmDialog;
            if (dialog)
                dialog.answered.connect(yes => {
                    if (yes)
                        writeGate.run(() => kind === SetupRemoval.GymKind ? SetupCorrections.removeGym(id, name) : SetupCorrections.removeSlotType(id, name));
                });
        }
        onRefused: (kind, id, title, text, offerDeactivate) => {
            const dialog = DialogOpener.open(dialogGate, refusalComponent, flow, {
                "title": title,
                "message": text,
                "offerDeactivate": offerDeactivate
            }) as RefusalDialog;
            if (dialog)
                dialog.deactivate.connect(() => writeGate.run(() => CalendarCommands.setGymActive(id, false)));
        }
    }

    Component {
        id: questionComponent
        ConfirmDialog {
            objectName: "removeSetupQuestion"
            dark: true
            actionText: "Usuń"
            actionColor: Colors.red500
            actionFilled: true
        }
    }
    Component {
        id: refusalComponent
        RefusalDialog {
        }
    }
}
