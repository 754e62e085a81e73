import QtQuick
import Vantrel
import Vantrel.Calendar

// A slot type's length and the break after it. "Zapisz" rewrites the slot
// type with the two numbers.
SetupDialog {
    id: dialog
    objectName: "editSlotTypeDialog"

    required property slotType slotType

    iconName: "fitness_center"
    title: dialog.slotType.name

    onConfirmed: dialog.confirmWith(() => CalendarCommands.updateSlotType(dialog.slotType, duration.value, breakAfter.value))

    Column {
        width: parent.width
        spacing: 20

        NumberPicker {
            id: duration
            objectName: "slotDuration"
            width: parent.width
            label: "Długość treningu (min)"
            minimum: 15
            maximum: 180
            step: 15
            value: SetupFormat.durationOf(dialog.slotType)
        }
        NumberPicker {
            id: breakAfter
            objectName: "slotBreak"
            width: parent.width
            label: "Przerwa po treningu (min)"
            minimum: 0
            maximum: 60
            step: 5
            value: SetupFormat.breakOf(dialog.slotType)
        }
    }
}
