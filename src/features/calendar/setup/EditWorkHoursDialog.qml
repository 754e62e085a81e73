import QtQuick
import Vantrel
import Vantrel.Calendar

// A weekday's working hours. "Zapisz" writes them as a work day keeping the
// day's gym; the end may come before the start (a night shift).
SetupDialog {
    id: dialog
    objectName: "editWorkHoursDialog"

    required property workDayLine line

    iconName: "access_time"
    title: "Godziny pracy - " + dialog.line.fullName

    Component.onCompleted: form.line = dialog.line
    onConfirmed: dialog.confirmWith(() => form.save())

    WorkHoursForm {
        id: form
    }

    Column {
        width: parent.width
        spacing: 12

        TimeBox {
            id: startBox
            objectName: "workHoursStart"
            width: parent.width
            label: "Od"
            time: form.startText
            onClicked: DialogOpener.open(pickerGate, startPicker, startBox, {
                    "hour": form.startHour,
                    "minute": form.startMinute
                })
        }
        TimeBox {
            id: endBox
            objectName: "workHoursEnd"
            width: parent.width
            label: "Do"
            time: form.endText
            onClicked: DialogOpener.open(pickerGate, endPicker, endBox, {
                    "hour": form.endHour,
                    "minute": form.endMinute
                })
        }
    }

    // A picker at a time, made for its opening.
    CommandGate {
        id: pickerGate
    }
    Component {
        id: startPicker
        TimePickerDialog {
            onPicked: (hour, minute) => form.setStart(hour, minute)
        }
    }
    Component {
        id: endPicker
        TimePickerDialog {
            onPicked: (hour, minute) => form.setEnd(hour, minute)
        }
    }
}
