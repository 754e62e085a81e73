pragma ComponentBehavior: Bound
import QtQuick
import Vantrel
import Vantrel.Calendar

// The selected week as seven day columns on an hour axis: working hours
// shaded, days off greyed, blocked time hatched, bookings in their status
// colours side by side where they overlap, and the current time as a line.
// A booking opens its page; blocked time opens its card.
Item {
    id: view
    objectName: "weekCalendarView"

    // A booking was clicked.
    signal bookingClicked(string bookingId)
    // An empty place was clicked: that day (local midnight) and whole hour,
    // and where in the view.
    signal slotClicked(date day, int hour, point at)
    // "Nowa rezerwacja" in the title bar.
    signal newBookingClicked

    readonly property real gutter: 56

    // A blocked block's card and the deletions it offers.
    BlockedTimeCards {
        id: blockedCards
    }

    WeekViewModel {
        id: week
        active: view.visible
        selectedWeek: CalendarProviders.selectedWeekProvider.value
    }

    CalendarPeriodHeader {
        id: weekHeader
        anchors.left: parent.left
        anchors.right: parent.right
        title: week.title
        titleName: "weekTitle"
        onNewBookingClicked: view.newBookingClicked()
        previousName: "previousWeekButton"
        nextName: "nextWeekButton"
        previousTooltip: "Poprzedni tydzień"
        nextTooltip: "Następny tydzień"
        onTodayClicked: CalendarProviders.goToCurrentWeek()
        onPreviousClicked: CalendarProviders.previousWeek()
        onNextClicked: CalendarProviders.nextWeek()
    }

    Row {
        id: dayHeaders
        anchors.top: weekHeader.bottom
        anchors.left: parent.left
        anchors.leftMargin: view.gutter
        anchors.right: parent.right
        height: 48

        Repeater {
            model: week.days
            delegate: Column {
                id: dayHeader
                required property string dayName
                required property string dateText
                required property bool isToday
                required property bool dayOff

                objectName: "weekDayHeader"
                width: dayHeaders.width / 7
                y: (dayHeaders.height - dayHeader.height) / 2
                spacing: 2

                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: dayHeader.dayName
                    color: Qt.rgba(1, 1, 1, 0.6)
                    font.pixelSize: Type.caption
                    font.weight: FontWeights.demiBold
                }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: dayHeader.dateText
                    color: dayHeader.isToday ? Colors.cyan500 : dayHeader.dayOff ? Qt.rgba(1, 1, 1, 0.4) : "white"
                    font.pixelSize: dayHeader.isToday ? Type.bodyLarge : Type.body
                    font.bold: dayHeader.isToday
                }
            }
        }
    }

    Rectangle {
        id: headerLine
        anchors.top: dayHeaders.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 1
        color: Qt.rgba(1, 1, 1, 0.1)
    }

    Item {
        id: body
        anchors.top: headerLine.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.topMargin: 8
        anchors.bottomMargin: 16

        ProgressSpinner {
            objectName: "weekLoading"
            anchors.centerIn: parent
            color: Colors.cyan500
            visible: week.loading
        }

        Text {
            objectName: "weekError"
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: !week.loading && week.hasError
            text: DisplayText.failedCalendar()
            color: Colors.red500
        }

        Item {
            id: axis
            objectName: "weekAxis"
            anchors.fill: parent
            visible: !week.loading && !week.hasError

            readonly property real hourHeight: height / Math.max(1, week.lastHour - week.firstHour)

            Repeater {
                model: week.hourLabels
                delegate: Item {
                    id: hourRow
                    required property string modelData
                    required property int index
                    y: hourRow.index * axis.hourHeight
                    width: axis.width
                    height: axis.hourHeight

                    Text {
                        objectName: "hourLabel"
                        textFormat: Text.PlainText
                        width: view.gutter - 10
                        y: -height / 2
                        horizontalAlignment: Text.AlignRight
                        text: hourRow.modelData
                        color: Qt.rgba(1, 1, 1, 0.5)
                        font.pixelSize: Type.small
                    }
                    Rectangle {
                        x: view.gutter
                        width: parent.width - view.gutter
                        height: 1
                        color: Qt.rgba(1, 1, 1, 0.07)
                    }
                }
            }

            // The keys of the week: the cursor's booking has them, the
            // arrows move the cursor among the bookings (WeekViewModel),
            // Return, Enter and Space open its booking, Page Up / Page Down
            // page the week and Home goes to this week.
            FocusScope {
                id: days
                objectName: "weekDays"
                x: view.gutter
                width: axis.width - view.gutter
                height: axis.height

                readonly property real columnWidth: width / 7

                function moveFor(key: int): int {
                    switch (key) {
                    case Qt.Key_Up:
                        return WeekViewModel.CursorUp;
                    case Qt.Key_Down:
                        return WeekViewModel.CursorDown;
                    case Qt.Key_Left:
                        return WeekViewModel.CursorLeft;
                    case Qt.Key_Right:
                        return WeekViewModel.CursorRight;
                    }
                    return -1;
                }
                function open(bookingId: string) {
                    week.placeCursor(bookingId);
                    view.bookingClicked(bookingId);
                }
                function openBlocked(slotId: string) {
                    week.placeCursorOnBlocked(slotId);
                    blockedCards.open(slotId);
                }

                // The week is one Tab stop: its cursor's booking, or the
                // week itself when it has none.
                activeFocusOnTab: true
                Accessible.role: Accessible.List
                Accessible.name: "Rezerwacje: " + week.title
                Keys.onPressed: event => {
                    if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
                        return;
                    const move = days.moveFor(event.key);
                    if (move >= 0)
                        week.moveCursor(move);
                    else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) && week.cursorId.length > 0) {
                        if (week.cursorOnBlocked)
                            days.openBlocked(week.cursorId);
                        else
                            days.open(week.cursorId);
                    }
                    else if (event.key === Qt.Key_PageUp)
                        CalendarProviders.previousWeek();
                    else if (event.key === Qt.Key_PageDown)
                        CalendarProviders.nextWeek();
                    else if (event.key === Qt.Key_Home)
                        CalendarProviders.goToCurrentWeek();
                    else
                        return;
                    event.accepted = true;
                }

                FocusRing {
                    shown: days.activeFocus && week.cursorId.length === 0
                    outset: -2
                }
                // One ring for the bookings, on the one with the keys;
                // inside it, as a block clips.
                FocusRing {
                    followsFocus: true
                    shown: true
                    cornerRadius: 6
                    outset: -2
                }

                Repeater {
                    model: week.days
                    delegate: Item {
                        id: dayColumn
                        required property int column
                        required property bool isToday
                        required property bool dayOff
                        required property real workTop
                        required property real workHeight

                        objectName: "weekDayColumn"
                        x: dayColumn.column * days.columnWidth
                        width: days.columnWidth
                        height: days.height

                        Rectangle {
                            anchors.fill: parent
                            color: dayColumn.dayOff ? Qt.rgba(0, 0, 0, 0.25) : dayColumn.isToday ? Colors.tint(Colors.cyan500, 0.05) : "transparent"
                        }
                        Rectangle {
                            objectName: "workHours"
                            visible: !dayColumn.dayOff
                            y: dayColumn.workTop * dayColumn.height
                            width: parent.width
                            height: dayColumn.workHeight * dayColumn.height
                            color: Qt.rgba(1, 1, 1, 0.04)
                        }
                        Rectangle {
                            width: 1
                            height: parent.height
                            color: Qt.rgba(1, 1, 1, 0.08)
                        }
                    }
                }

                Repeater {
                    model: week.blockedSlots
                    delegate: WeekBlock {
                        id: blockedBlock
                        required property int index
                        objectName: "weekBlocked"
                        columnWidth: days.columnWidth
                        axisHeight: days.height
                        // Its card opens on a click, Return, Enter or Space.
                        opens: true
                        focus: week.cursorBlockedRow >= 0 && blockedBlock.index === week.cursorBlockedRow
                        onOpened: days.openBlocked(blockedBlock.blockId)

                        // Under the texts, over the tint.
                        WeekHatching {
                            anchors.fill: parent
                            z: -1
                        }
                    }
                }

                Repeater {
                    model: week.bookings
                    delegate: WeekBlock {
                        id: bookingBlock
                        required property int index
                        objectName: "weekBooking"
                        columnWidth: days.columnWidth
                        axisHeight: days.height
                        opens: true
                        // A delegate on its way out has index -1.
                        focus: week.cursorRow >= 0 && bookingBlock.index === week.cursorRow
                        onOpened: days.open(bookingBlock.blockId)
                    }
                }

                Rectangle {
                    objectName: "nowLine"
                    visible: week.nowDay >= 0
                    x: week.nowDay * days.columnWidth
                    y: week.nowPosition * days.height - 1
                    width: days.columnWidth
                    height: 2
                    color: Colors.red500

                    Rectangle {
                        x: -4
                        anchors.verticalCenter: parent.verticalCenter
                        width: 8
                        height: 8
                        radius: 4
                        color: Colors.red500
                    }
                }

                // One pointer area for the whole week: what lies under the
                // click is looked up in the model.
                MouseArea {
                    objectName: "weekPointer"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: mouse => {
                        const x = mouse.x / days.width;
                        const y = mouse.y / days.height;
                        const bookingId = week.bookingAt(x, y);
                        const blockedId = week.blockedSlotAt(x, y);
                        if (bookingId.length > 0)
                            days.open(bookingId);
                        else if (blockedId.length > 0)
                            days.openBlocked(blockedId);
                        else
                            view.slotClicked(week.dateAt(x), week.hourAt(y), days.mapToItem(view, mouse.x, mouse.y));
                    }
                }
            }
        }
    }
}
