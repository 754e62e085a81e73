import QtQuick
import QtQuick.Controls
import Vantrel
import Vantrel.Calendar

// A slot type's length and the break after it. "Zapisz" rewrites the slot
// type with the two numbers. Opened without one (`adding`), it asks for a
// name as well and "Dodaj" adds a slot type; a blank name leaves it open.
SetupDialog {
    id: dialog
    objectName: "editSlotTypeDialog"

    property slotType slotType
    property bool adding: false

    iconName: "fitness_center"
    title: dialog.adding ? "Nowy typ treningu" : dialog.slotType.name
    confirmText: dialog.adding ? "Dodaj" : "Zapisz"

    onConfirmed: dialog.confirmWith(() => dialog.adding ? SetupCorrections.addSlotType(nameField.text, duration.value, breakAfter.value) : CalendarCommands.updateSlotType(dialog.slotType, duration.value, breakAfter.value))

    Column {
        width: parent.width
        spacing: 20

        Column {
            visible: dialog.adding
            width: parent.width
            spacing: 8
            Text {
                textFormat: Text.PlainText
                text: "Nazwa"
                color: Qt.rgba(1, 1, 1, 0.7)
                font.pixelSize: Type.caption
            }
            TextField {
                id: nameField
                objectName: "slotTypeNameField"
                width: parent.width
                placeholderText: "np. Trening w parze"
                Accessible.name: "Nazwa"
            }
        }

        NumberPicker {
            id: duration
            objectName: "slotDuration"
            width: parent.width
            label: "Długość treningu (min)"
            minimum: 15
            maximum: 180
            step: 15
            value: dialog.adding ? 60 : SetupFormat.durationOf(dialog.slotType)
        }
        NumberPicker {
            id: breakAfter
            objectName: "slotBreak"
            width: parent.width
            label: "Przerwa po treningu (min)"
            minimum: 0
            maximum: 60
            step: 5
            value: dialog.adding ? 15 : SetupFormat.breakOf(dialog.slotType)
        }
    }
}
