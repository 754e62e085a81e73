pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.Calendar

// The coach books a client: one training, or one a week. Every week is
// checked against the calendar as the fields change, and the clashes are
// listed under the fields; the coach saves anyway, skips the clashing weeks
// or changes the time. Nothing is written before a save succeeds.
ThemedDialog {
    id: dialog
    objectName: "newBookingDialog"

    // The day and hour it opens on (-1 keeps 09:00) and the client chosen
    // (empty for none yet).
    property date initialDate: PickerDates.today()
    property int initialHour: -1
    property string initialClientId

    readonly property NewBookingForm form: bookingForm

    function _changeTime() {
        DialogOpener.open(pickerGate, startPicker, startBox, {
            "hour": bookingForm.startHour,
            "minute": bookingForm.startMinute
        });
    }
    function _save(skipClashing: bool) {
        dialog.actionGate.run(() => bookingForm.save(skipClashing));
    }

    dark: true
    anchors.centerIn: Overlay.overlay
    contentWidth: 760
    padding: 24
    topPadding: 16
    Material.accent: Colors.cyan500

    title: "Nowa rezerwacja"
    titleIcon: "event_available"
    titleIconColor: Colors.cyan500
    titleColor: "white"
    titleSize: Type.titleMedium
    titleWeight: Font.Normal
    titleTopPadding: 12
    titleBottomPadding: 12
    defaultButton: saveButton

    Component.onCompleted: bookingForm.preset(dialog.initialDate, dialog.initialHour, dialog.initialClientId)

    NewBookingForm {
        id: bookingForm
        onNoteChanged: {
            if (noteField.text !== bookingForm.note)
                noteField.text = bookingForm.note;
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
        spacing: 16

        Row {
            width: parent.width
            spacing: 24

            // The client and the note.
            Column {
                id: leftColumn
                width: (parent.width - parent.spacing) / 2
                spacing: 10

                SectionLabel {
                    text: "Klient:"
                }
                TextField {
                    id: clientSearch
                    objectName: "bookingClientSearch"
                    width: parent.width
                    placeholderText: "Szukaj klienta..."
                    Accessible.name: "Szukaj klienta"
                    color: "white"
                    onTextEdited: bookingForm.clients.filter = text
                    // Down goes on to the list.
                    Keys.onDownPressed: clientList.forceActiveFocus(Qt.TabFocusReason)
                }
                Rectangle {
                    width: parent.width
                    height: 176
                    radius: 12
                    color: Qt.rgba(1, 1, 1, 0.04)
                    border.color: Qt.rgba(1, 1, 1, 0.12)

                    // One Tab stop: Up and Down choose the client above or below.
                    ListView {
                        id: clientList
                        objectName: "bookingClientList"
                        anchors.fill: parent
                        anchors.margins: 4
                        clip: true
                        model: bookingForm.clients
                        activeFocusOnTab: true
                        keyNavigationEnabled: true
                        currentIndex: bookingForm.clients.indexOf(bookingForm.clientId)
                        boundsBehavior: Flickable.StopAtBounds
                        Accessible.role: Accessible.List
                        Accessible.name: "Klienci"
                        onCurrentIndexChanged: {
                            if (clientList.activeFocus && clientList.currentIndex >= 0)
                                bookingForm.clientId = bookingForm.clients.idAt(clientList.currentIndex);
                        }
                        ScrollBar.vertical: VerticalScrollBar {}

                        delegate: ClientRow {}

                        FocusRing {
                            shown: clientList.activeFocus
                            color: Colors.cyan500
                            cornerRadius: 10
                        }
                    }
                    Text {
                        objectName: "bookingNoClients"
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        visible: clientList.count === 0
                        text: bookingForm.clients.filter.length > 0 ? "Brak pasujących klientów" : "Brak aktywnych klientów"
                        color: Qt.rgba(1, 1, 1, 0.54)
                        font.pixelSize: Type.caption
                    }
                }
                Text {
                    objectName: "bookingChosenClient"
                    textFormat: Text.PlainText
                    width: parent.width
                    elide: Text.ElideRight
                    text: bookingForm.clientName.length > 0 ? "Wybrany: " + bookingForm.clientName : "Nie wybrano klienta"
                    color: bookingForm.clientName.length > 0 ? Colors.cyan500 : Qt.rgba(1, 1, 1, 0.54)
                    font.pixelSize: Type.caption
                }

                SectionLabel {
                    topPadding: 4
                    text: "Notatka (opcjonalnie):"
                }
                TextField {
                    id: noteField
                    objectName: "bookingNoteField"
                    width: parent.width
                    placeholderText: "Dodaj notatkę..."
                    Accessible.name: "Notatka (opcjonalnie)"
                    color: "white"
                    onTextEdited: bookingForm.note = text
                }
            }

            // When, what and where; the series.
            Column {
                width: (parent.width - parent.spacing) / 2
                spacing: 10

                SectionLabel {
                    text: "Data:"
                }
                PickerBox {
                    id: dateBox
                    objectName: "bookingDateBox"
                    width: parent.width
                    name: "Data " + bookingForm.dateText
                    onClicked: DialogOpener.open(pickerGate, datePicker, dateBox, {
                            "initialDate": bookingForm.date,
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
                        color: Colors.cyan500
                    }
                    Text {
                        objectName: "bookingDateText"
                        textFormat: Text.PlainText
                        anchors.left: calendarIcon.right
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: bookingForm.dateText
                        color: "white"
                        font.pixelSize: Type.bodyLarge
                    }
                }

                SectionLabel {
                    topPadding: 4
                    text: "Godzina:"
                }
                Row {
                    width: parent.width
                    spacing: 12
                    TimeBox {
                        id: startBox
                        objectName: "bookingStartBox"
                        width: (parent.width - parent.spacing) / 2
                        label: "Od"
                        time: bookingForm.startText
                        onClicked: dialog._changeTime()
                    }
                    // The end follows from the slot type: shown, not picked.
                    Rectangle {
                        width: (parent.width - parent.spacing) / 2
                        height: startBox.height
                        radius: 12
                        color: "transparent"
                        border.color: Qt.rgba(1, 1, 1, 0.1)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: "Do " + bookingForm.endText
                        Text {
                            textFormat: Text.PlainText
                            anchors.left: parent.left
                            anchors.leftMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Do"
                            color: Qt.rgba(1, 1, 1, 0.6)
                            font.pixelSize: Type.caption
                        }
                        Text {
                            objectName: "bookingEndText"
                            textFormat: Text.PlainText
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            text: bookingForm.endText
                            color: Qt.rgba(1, 1, 1, 0.8)
                            font.pixelSize: Type.bodyLarge
                        }
                    }
                }

                SectionLabel {
                    topPadding: 4
                    text: "Typ treningu:"
                }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: bookingForm.slotTypes
                        delegate: BookingChip {
                            id: typeChip
                            required property string choiceId
                            required label
                            required detail
                            objectName: "bookingSlotType_" + typeChip.choiceId
                            selected: bookingForm.slotTypeId === typeChip.choiceId
                            onChosen: bookingForm.slotTypeId = typeChip.choiceId
                        }
                    }
                }

                SectionLabel {
                    topPadding: 4
                    text: "Siłownia:"
                }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: bookingForm.gyms
                        delegate: BookingChip {
                            id: gymChip
                            required property string choiceId
                            required label
                            objectName: "bookingGym_" + gymChip.choiceId
                            selected: bookingForm.gymId === gymChip.choiceId
                            onChosen: bookingForm.gymId = gymChip.choiceId
                        }
                    }
                    Text {
                        textFormat: Text.PlainText
                        visible: bookingForm.gyms.count === 0
                        text: "Brak aktywnych siłowni"
                        color: Qt.rgba(1, 1, 1, 0.54)
                        font.pixelSize: Type.caption
                    }
                }

                Row {
                    spacing: 8
                    topPadding: 6
                    BookingChip {
                        objectName: "bookingRepeat"
                        checkable: true
                        label: "Powtarzaj co tydzień"
                        selected: bookingForm.repeats
                        onChosen: bookingForm.repeats = !bookingForm.repeats
                    }
                    Text {
                        objectName: "bookingCountText"
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        visible: bookingForm.repeats
                        text: bookingForm.bookingCountText
                        color: Qt.rgba(1, 1, 1, 0.7)
                        font.pixelSize: Type.body
                    }
                }
                Row {
                    visible: bookingForm.repeats
                    spacing: 8
                    BookingChip {
                        objectName: "bookingByCount"
                        label: "Liczba tygodni"
                        selected: !bookingForm.untilDate
                        onChosen: bookingForm.untilDate = false
                    }
                    BookingChip {
                        objectName: "bookingByEndDate"
                        label: "Do dnia"
                        selected: bookingForm.untilDate
                        onChosen: bookingForm.untilDate = true
                    }
                }
                Row {
                    visible: bookingForm.repeats && !bookingForm.untilDate
                    spacing: 12
                    IconButton {
                        objectName: "bookingWeeksMinus"
                        anchors.verticalCenter: parent.verticalCenter
                        iconName: "remove_circle_outline"
                        iconColor: bookingForm.weekCount > 2 ? Colors.cyan500 : Qt.rgba(1, 1, 1, 0.38)
                        enabled: bookingForm.weekCount > 2
                        Accessible.name: "Mniej tygodni"
                        onClicked: bookingForm.weekCount = bookingForm.weekCount - 1
                    }
                    Text {
                        objectName: "bookingWeeksValue"
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        width: 110
                        horizontalAlignment: Text.AlignHCenter
                        text: bookingForm.weekCountText
                        Accessible.role: Accessible.StaticText
                        Accessible.name: "Liczba tygodni: " + bookingForm.weekCount
                        color: "white"
                        font.pixelSize: Type.subtitle
                        font.bold: true
                    }
                    IconButton {
                        objectName: "bookingWeeksPlus"
                        anchors.verticalCenter: parent.verticalCenter
                        iconName: "add_circle_outline"
                        iconColor: bookingForm.weekCount < 52 ? Colors.cyan500 : Qt.rgba(1, 1, 1, 0.38)
                        enabled: bookingForm.weekCount < 52
                        Accessible.name: "Więcej tygodni"
                        onClicked: bookingForm.weekCount = bookingForm.weekCount + 1
                    }
                }
                PickerBox {
                    id: endDateBox
                    objectName: "bookingEndDateBox"
                    visible: bookingForm.repeats && bookingForm.untilDate
                    width: parent.width
                    name: "Do dnia " + (bookingForm.endDateText.length > 0 ? bookingForm.endDateText : "Wybierz dzień")
                    onClicked: DialogOpener.open(pickerGate, endDatePicker, endDateBox, {
                            "initialDate": bookingForm.endDate,
                            "from": bookingForm.endDateFrom,
                            "to": bookingForm.endDateTo
                        })
                    MaterialIcon {
                        id: rangeIcon
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "date_range"
                        size: 20
                        color: Colors.cyan500
                    }
                    Text {
                        objectName: "bookingEndDateText"
                        textFormat: Text.PlainText
                        anchors.left: rangeIcon.right
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: bookingForm.endDateText.length > 0 ? bookingForm.endDateText : "Wybierz dzień"
                        color: bookingForm.endDateText.length > 0 ? "white" : Qt.rgba(1, 1, 1, 0.6)
                        font.pixelSize: Type.bodyLarge
                    }
                }
            }
        }

        // The clashes, week by week, and what the coach can do about them.
        Rectangle {
            id: clashBox
            objectName: "bookingClashBox"
            visible: bookingForm.clashingWeekCount > 0
            width: parent.width
            height: visible ? clashColumn.implicitHeight + 24 : 0
            radius: 12
            color: Colors.tint(Colors.orange500, 0.12)
            border.color: Colors.tint(Colors.orange500, 0.5)

            Column {
                id: clashColumn
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8

                Row {
                    spacing: 8
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "warning"
                        size: 20
                        color: Colors.orange500
                    }
                    Text {
                        objectName: "bookingClashSummary"
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: bookingForm.clashSummary
                        color: Colors.orange500
                        font.pixelSize: Type.body
                        font.bold: true
                    }
                }
                ListView {
                    id: clashList
                    objectName: "bookingClashList"
                    width: parent.width
                    // Rows of one line: six in sight, the rest scrolled to.
                    height: Math.min(count * 22, 132)
                    clip: true
                    interactive: count > 6
                    boundsBehavior: Flickable.StopAtBounds
                    model: bookingForm.clashes
                    Accessible.role: Accessible.List
                    Accessible.name: "Kolizje"
                    ScrollBar.vertical: VerticalScrollBar {
                        visible: clashList.interactive
                    }
                    delegate: Item {
                        id: clashRow
                        required property string dateText
                        required property string kindText
                        required property string text
                        required property bool firstOfWeek
                        objectName: "bookingClashRow"
                        width: ListView.view.width
                        height: 22
                        Accessible.role: Accessible.ListItem
                        Accessible.name: clashRow.dateText + ", " + clashRow.kindText + ": " + clashRow.text
                        Text {
                            textFormat: Text.PlainText
                            width: 120
                            text: clashRow.firstOfWeek ? clashRow.dateText : ""
                            color: "white"
                            font.pixelSize: Type.caption
                            font.bold: true
                        }
                        Text {
                            textFormat: Text.PlainText
                            x: 120
                            width: 140
                            elide: Text.ElideRight
                            text: clashRow.kindText
                            color: Colors.orange500
                            font.pixelSize: Type.caption
                        }
                        Text {
                            id: lineText
                            textFormat: Text.PlainText
                            x: 264
                            width: parent.width - x - 12
                            elide: Text.ElideRight
                            text: clashRow.text
                            color: Qt.rgba(1, 1, 1, 0.75)
                            font.pixelSize: Type.caption
                        }
                    }
                }
                Row {
                    spacing: 8
                    TextButton {
                        objectName: "bookingChangeTime"
                        text: "Zmień godzinę"
                        flat: true
                        font.capitalization: Font.MixedCase
                        Material.foreground: Colors.cyan500
                        onClicked: dialog._changeTime()
                    }
                    TextButton {
                        objectName: "bookingSkipClashing"
                        visible: bookingForm.bookingCount > 1
                        enabled: bookingForm.canSkip && !dialog.actionGate.busy
                        text: "Pomiń kolidujące tygodnie"
                        flat: true
                        font.capitalization: Font.MixedCase
                        Material.foreground: Colors.cyan500
                        onClicked: dialog._save(true)
                    }
                }
            }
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
                objectName: "bookingCancel"
                text: "Anuluj"
                flat: true
                Material.foreground: Qt.rgba(1, 1, 1, 0.6)
                onClicked: dialog.close()
            }
            FilledIconButton {
                id: saveButton
                objectName: "bookingSave"
                text: bookingForm.clashingWeekCount > 0 ? "Zapisz mimo to" : "Zarezerwuj"
                iconName: "event_available"
                fillColor: Colors.cyan500
                enabled: !dialog.actionGate.busy
                onClicked: dialog._save(false)
            }
        }
    }

    component ClientRow: Rectangle {
        id: row
        required property int index
        required property string choiceId
        required property string name
        required property string email
        readonly property bool chosen: row.choiceId === bookingForm.clientId
        objectName: "bookingClient_" + row.choiceId
        width: ListView.view.width
        height: 40
        radius: 8
        color: row.chosen ? Colors.tint(Colors.cyan500, 0.22) : (rowHover.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent")
        Accessible.role: Accessible.ListItem
        Accessible.name: row.name
        Accessible.selectable: true
        Accessible.selected: row.chosen
        Accessible.onPressAction: bookingForm.clientId = row.choiceId

        Column {
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            Text {
                textFormat: Text.PlainText
                width: parent.width
                elide: Text.ElideRight
                text: row.name
                color: "white"
                font.pixelSize: Type.body
                font.bold: row.chosen
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                elide: Text.ElideRight
                text: row.email
                color: Qt.rgba(1, 1, 1, 0.5)
                font.pixelSize: Type.small
            }
        }
        HoverHandler {
            id: rowHover
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            onTapped: bookingForm.clientId = row.choiceId
        }
    }

    // A picker at a time, made for its opening.
    CommandGate {
        id: pickerGate
    }
    Component {
        id: datePicker
        DatePickerDialog {
            onPicked: day => bookingForm.date = day
        }
    }
    Component {
        id: endDatePicker
        DatePickerDialog {
            objectName: "bookingEndDatePicker"
            onPicked: day => bookingForm.endDate = day
        }
    }
    Component {
        id: startPicker
        TimePickerDialog {
            minuteStep: 15
            onPicked: (hour, minute) => bookingForm.setStart(hour, minute)
        }
    }
}
