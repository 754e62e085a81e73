pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.Calendar

// Blocks a span of one day, or the same span on each day up to "Do dnia",
// with an optional reason. Nothing is written before "Zablokuj" (or Return)
// succeeds; any other way of closing discards the input.
ThemedDialog {
    id: dialog
    objectName: "blockTimeDialog"

    // The day the dialog opens on; only its calendar day counts.
    property date initialDate
    // The hour the block starts at, ending an hour later; -1 keeps 09:00-10:00.
    property int initialHour: -1

    dark: true
    anchors.centerIn: Overlay.overlay
    contentWidth: 400
    padding: 24
    topPadding: 16
    Material.accent: Colors.orange500

    title: "Zablokuj czas"
    titleIcon: "block"
    titleIconColor: Colors.orange500
    titleColor: "white"
    titleSize: Type.titleMedium
    titleWeight: Font.Normal
    // Its title sits in the middle of the title band, as it always has.
    titleTopPadding: 12
    titleBottomPadding: 12
    defaultButton: saveButton

    Component.onCompleted: {
        form.date = initialDate;
        form.startAtHour(initialHour);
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
            id: dateBox
            objectName: "blockDateBox"
            width: parent.width
            name: "Data " + form.dateText
            onClicked: DialogOpener.open(pickerGate, datePicker, dateBox, {
                    "initialDate": form.date,
                    "from": PickerDates.today(),
                    "to": PickerDates.daysAfter(PickerDates.today(), 365)
                })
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
            id: endDateBox
            objectName: "blockEndDateBox"
            width: parent.width
            name: "Do dnia " + (form.hasEndDate ? form.endDateText : "Tylko ten dzień")
            onClicked: DialogOpener.open(pickerGate, endDatePicker, endDateBox, {
                    "initialDate": form.hasEndDate ? form.endDate : form.date,
                    "from": form.endDateFrom,
                    "to": form.endDateTo
                })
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
                Accessible.name: "Usuń zakres"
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
                id: startBox
                objectName: "blockStartBox"
                width: (parent.width - parent.spacing) / 2
                label: "Od"
                time: form.startText
                onClicked: DialogOpener.open(pickerGate, startPicker, startBox, {
                        "hour": form.startHour,
                        "minute": form.startMinute
                    })
            }
            TimeBox {
                id: endBox
                objectName: "blockEndBox"
                width: (parent.width - parent.spacing) / 2
                label: "Do"
                time: form.endText
                onClicked: DialogOpener.open(pickerGate, endPicker, endBox, {
                        "hour": form.endHour,
                        "minute": form.endMinute
                    })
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
                    color: selected ? Colors.tint(Colors.orange500, 0.3) : Qt.rgba(1, 1, 1, 0.1)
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
                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                    // A choice chip: a check box by its reason, checked while chosen.
                    KeyButtonArea {
                        readonly property bool checked: chip.selected
                        name: chip.modelData
                        ringRadius: chip.radius
                        Accessible.role: Accessible.CheckBox
                        Accessible.checkable: true
                        Accessible.checked: chip.selected
                        onActivated: form.toggleQuickReason(chip.modelData)
                    }
                }
            }
        }
        TextField {
            id: reasonField
            objectName: "blockReasonField"
            width: parent.width
            placeholderText: "Własny powód..."
            Accessible.name: "Powód (opcjonalnie)"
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

            TextButton {
                objectName: "blockCancel"
                text: "Anuluj"
                flat: true
                Material.foreground: Qt.rgba(1, 1, 1, 0.6)
                onClicked: dialog.close()
            }
            FilledIconButton {
                id: saveButton
                objectName: "blockSave"
                text: "Zablokuj"
                iconName: "block"
                fillColor: Colors.orange500
                enabled: !dialog.actionGate.busy
                // A saved block closes the dialog: nothing saves twice on the way out.
                onClicked: dialog.actionGate.run(() => form.save())
            }
        }
    }

    // A picker at a time, made for its opening.
    CommandGate {
        id: pickerGate
    }
    Component {
        id: datePicker
        DatePickerDialog {
            onPicked: day => form.date = day
        }
    }
    Component {
        id: endDatePicker
        DatePickerDialog {
            objectName: "endDatePickerDialog"
            onPicked: day => form.endDate = day
        }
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
