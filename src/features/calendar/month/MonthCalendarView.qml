pragma ComponentBehavior: Bound
import QtQuick
import Vantrel
import Vantrel.Calendar

// The big month grid of the selected week's month with each day's booking dots.
Item {
    id: view
    objectName: "monthCalendarView"

    // A day was clicked, with that cell's bookings as they are now.
    signal dayClicked(date day, var bookings)
    // "Nowa rezerwacja" in the title bar.
    signal newBookingClicked

    readonly property MonthGridModel gridModel: MonthGridModel {
        id: grid
        selectedWeek: CalendarProviders.selectedWeekProvider.value
    }

    CalendarPeriodHeader {
        id: monthHeader
        onNewBookingClicked: view.newBookingClicked()
        anchors.left: parent.left
        anchors.right: parent.right
        title: grid.title
        previousTooltip: "Poprzedni miesiąc"
        nextTooltip: "Następny miesiąc"
        onTodayClicked: CalendarProviders.goToCurrentMonth()
        onPreviousClicked: CalendarProviders.previousMonth()
        onNextClicked: CalendarProviders.nextMonth()
    }

    Row {
        id: dayHeaders
        anchors.top: monthHeader.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 36

        Repeater {
            model: ["Pon", "Wt", "Śr", "Czw", "Pt", "Sob", "Nd"]
            delegate: Text {
                textFormat: Text.PlainText
                required property string modelData
                width: dayHeaders.width / 7
                height: dayHeaders.height
                text: modelData
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: Type.caption
                font.weight: FontWeights.demiBold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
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

        ProgressSpinner {
            objectName: "monthLoading"
            anchors.centerIn: parent
            color: Colors.cyan500
            visible: grid.loading
        }

        Text {
            objectName: "monthError"
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: !grid.loading && grid.hasError
            text: DisplayText.failedCalendar()
            color: Colors.red500
        }

        // The keys of the grid: the cursor's cell has them and the arrows,
        // Page Up / Page Down and Home move the cursor (MonthGridModel);
        // Return, Enter and Space open the cursor's day. The scope stays
        // while a month loads, so the keys stay in the grid.
        FocusScope {
            id: cellKeys
            objectName: "monthGridKeys"
            anchors.top: parent.top
            anchors.left: parent.left
            width: parent.width
            height: parent.height * 0.95

            function moveFor(key: int): int {
                switch (key) {
                case Qt.Key_Left:
                    return PickerDates.PreviousDay;
                case Qt.Key_Right:
                    return PickerDates.NextDay;
                case Qt.Key_Up:
                    return PickerDates.PreviousWeek;
                case Qt.Key_Down:
                    return PickerDates.NextWeek;
                case Qt.Key_PageUp:
                    return PickerDates.PreviousMonth;
                case Qt.Key_PageDown:
                    return PickerDates.NextMonth;
                case Qt.Key_Home:
                    return PickerDates.Today;
                }
                return -1;
            }

            Accessible.role: Accessible.Table
            Accessible.name: grid.title
            Keys.onPressed: event => {
                if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
                    return;
                const move = cellKeys.moveFor(event.key);
                if (move >= 0)
                    grid.moveCursor(move);
                else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
                    view.dayClicked(grid.cursor, grid.bookingsAt(grid.cursorIndex));
                else
                    return;
                event.accepted = true;
            }

            Grid {
                id: cells
                objectName: "monthGrid"
                anchors.fill: parent
                columns: 7
                visible: !grid.loading && !grid.hasError

                // One ring for the grid, on the cell with the keys; inside
                // it, as its neighbours are drawn over anything outside.
                FocusRing {
                    followsFocus: true
                    shown: true
                    outset: -2
                }

                Repeater {
                    model: grid
                    delegate: MonthDayCell {
                        id: dayCell
                        width: cells.width / 7
                        height: cells.height / Math.max(1, grid.rows)
                        // A cell on its way out has index -1.
                        atCursor: grid.cursorIndex >= 0 && dayCell.index === grid.cursorIndex
                        // The cursor's cell is the grid's one Tab stop.
                        focus: dayCell.atCursor && cells.visible
                        activeFocusOnTab: dayCell.atCursor
                        onClicked: {
                            grid.placeCursor(dayCell.index);
                            view.dayClicked(dayCell.date, grid.bookingsAt(dayCell.index));
                        }
                    }
                }
            }
        }
    }
}
