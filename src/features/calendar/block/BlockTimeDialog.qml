pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.Calendar

// Blocks a span of one day, or the same span on each day up to "Do dnia",
// with an optional reason. Nothing is written before "Zablokuj" succeeds;
// any other way of closing discards the input.
Dialog {
    id: dialog
    objectName: "blockTimeDialog"

    // The day the dialog opens on; only its calendar day counts.
    property date initialDate
    // The hour the block starts at, ending an hour later; -1 keeps 09:00-10:00.
    property int initialHour: -1

    modal: true
    anchors.centerIn: Overlay.overlay
    contentWidth: 400
    padding: 24
    topPadding: 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // A popup does not inherit the window's font: the program's, with texts as written.
    font: Themes.controlsFont
    Material.theme: Material.Dark
    Material.accent: Colors.orange500

    Component.onCompleted: {
        form.date = initialDate;
        form.startAtHour(initialHour);
    }

    // A saved block closes the dialog: nothing saves twice on the way out.
    CommandGate {
        id: saveGate
        popup: dialog
    }
    BlockTimeForm {
        id: form
        onReasonChanged: {
            if (reasonField.text !== form.reason)
                reasonField.text = form.reason;
        }
        onSaved: message => {
            if (!dialog.visible)
                return;
            dialog.close();
            MessageBar.success(message);
        }
    }

    background: Rectangle {
        color: Colors.dialogNavy
        radius: 20
    }

    header: Row {
        topPadding: 24
        leftPadding: 24
        spacing: 12
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: "block"
            color: Colors.orange500
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: "Zablokuj czas"
            color: "white"
            font.pixelSize: Type.titleMedium
        }
    }

    component SectionLabel: Text {
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.8)
        font.pixelSize: Type.body
        font.weight: FontWeights.demiBold
    }

    Column {
        width: parent.width
        spacing: 12

        SectionLabel {
            text: "Data:"
        }
        PickerBox {
            objectName: "blockDateBox"
            width: parent.width
            name: "Data " + form.dateText
            onClicked: {
                datePicker.initialDate = form.date;
                datePicker.from = PickerDates.today();
                datePicker.to = PickerDates.daysAfter(PickerDates.today(), 365);
                datePicker.open();
            }
            MaterialIcon {
                id: calendarIcon
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                icon: "calendar_today"
                size: 20
                color: Colors.orange500
            }
            Text {
                objectName: "blockDateText"
                textFormat: Text.PlainText
                anchors.left: calendarIcon.right
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: form.dateText
                color: "white"
                font.pixelSize: Type.bodyLarge
            }
        }

        SectionLabel {
            topPadding: 4
            text: "Do dnia (opcjonalnie):"
        }
        PickerBox {
            objectName: "blockEndDateBox"
            width: parent.width
            name: "Do dnia " + (form.hasEndDate ? form.endDateText : "Tylko ten dzień")
            onClicked: {
                endDatePicker.initialDate = form.hasEndDate ? form.endDate : form.date;
                endDatePicker.from = form.endDateFrom;
                endDatePicker.to = form.endDateTo;
                endDatePicker.open();
            }
            MaterialIcon {
                id: rangeIcon
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                icon: "date_range"
                size: 20
                color: form.hasEndDate ? Colors.orange500 : Qt.rgba(1, 1, 1, 0.6)
            }
            Text {
                objectName: "blockEndDateText"
                textFormat: Text.PlainText
                anchors.left: rangeIcon.right
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: form.hasEndDate ? form.endDateText : "Tylko ten dzień"
                color: form.hasEndDate ? "white" : Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: Type.bodyLarge
            }
            Text {
                objectName: "blockDayCountText"
                textFormat: Text.PlainText
                visible: form.hasEndDate
                anchors.right: clearEndDate.left
                anchors.verticalCenter: parent.verticalCenter
                text: form.dayCountText
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: Type.body
            }
            IconButton {
                id: clearEndDate
                objectName: "blockEndDateClear"
                visible: form.hasEndDate
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                iconName: "close"
                iconSize: 20
                iconColor: Qt.rgba(1, 1, 1, 0.7)
                tooltip: "Usuń zakres"
                onClicked: form.clearEndDate()
            }
        }

        SectionLabel {
            topPadding: 4
            text: "Godziny:"
        }
        Row {
            width: parent.width
            spacing: 12
            TimeBox {
                objectName: "blockStartBox"
                width: (parent.width - parent.spacing) / 2
                label: "Od"
                time: form.startText
                onClicked: {
                    startPicker.hour = form.startHour;
                    startPicker.minute = form.startMinute;
                    startPicker.open();
                }
            }
            TimeBox {
                objectName: "blockEndBox"
                width: (parent.width - parent.spacing) / 2
                label: "Do"
                time: form.endText
                onClicked: {
                    endPicker.hour = form.endHour;
                    endPicker.minute = form.endMinute;
                    endPicker.open();
                }
            }
        }

        SectionLabel {
            topPadding: 4
            text: "Powód (opcjonalnie):"
        }
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: form.quickReasons
                delegate: Rectangle {
                    id: chip
                    required property string modelData
                    readonly property bool selected: form.reason === modelData
                    objectName: "reasonChip_" + modelData
                    width: chipText.implicitWidth + 24
                    height: 32
                    radius: 16
                    color: selected ? Qt.rgba(1, 0.596, 0, 0.3) : Qt.rgba(1, 1, 1, 0.1)
                    border.color: selected ? Colors.orange500 : "transparent"
                    Text {
                        id: chipText
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: chip.modelData
                        color: chip.selected ? "white" : Qt.rgba(1, 1, 1, 0.7)
                        font.pixelSize: Type.label
                        font.bold: chip.selected
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: form.toggleQuickReason(chip.modelData)
                    }
                }
            }
        }
        TextField {
            id: reasonField
            objectName: "blockReasonField"
            width: parent.width
            placeholderText: "Własny powód..."
            // The window's foreground is dark: typed text would vanish on the dialog.
            color: "white"
            onTextEdited: form.reason = text
        }
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 24
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.top: parent.top
            spacing: 8

            Button {
                objectName: "blockCancel"
                text: "Anuluj"
                flat: true
                Material.foreground: Qt.rgba(1, 1, 1, 0.6)
                onClicked: dialog.close()
            }
            FilledIconButton {
                objectName: "blockSave"
                text: "Zablokuj"
                iconName: "block"
                fillColor: Colors.orange500
                enabled: !saveGate.busy
                onClicked: saveGate.run(() => form.save())
            }
        }
    }

    DatePickerDialog {
        id: datePicker
        onPicked: day => form.date = day
    }
    DatePickerDialog {
        id: endDatePicker
        objectName: "endDatePickerDialog"
        onPicked: day => form.endDate = day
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
