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
            objectName: "workHoursStart"
            width: parent.width
            label: "Od"
            time: form.startText
            onClicked: {
                startPicker.hour = form.startHour;
                startPicker.minute = form.startMinute;
                startPicker.open();
            }
        }
        TimeBox {
            objectName: "workHoursEnd"
            width: parent.width
            label: "Do"
            time: form.endText
            onClicked: {
                endPicker.hour = form.endHour;
                endPicker.minute = form.endMinute;
                endPicker.open();
            }
        }
    }

    TimePickerDialog {
        id: startPicker
        onPicked: (hour, minute) => form.setStart(hour, minute)
    }
    TimePickerDialog {
        id: endPicker
        onPicked: (hour, minute) => form.setEnd(hour, minute)
    }
}
