import QtQuick
import QtQuick.Controls
import Vantrel
import Vantrel.Calendar

// The small month calendar's page: today on an orange circle, the selected
// week's seven days on blue ones, neighbouring months' days hidden; a tap
// selects the day's week. The keys move a cursor over the days it offers
// (the arrows a day or a week, Page Up / Page Down a month, Home to today),
// a move onto another month asks for its page (`pageRequested`), and Return,
// Enter or Space select the cursor's week as a tap does. The cursor is the
// focused cell, read by a screen reader as a table cell by its date.
// Deliberately not a bound component, like the date picker's page: MonthGrid
// keeps state in each cell's own context, which a bound delegate lacks.
MonthGrid {
    id: grid

    // The stored selected week (any day of it).
    property date selected

    // Where the keys last put the cursor; `_at` is the day it stands on.
    property date _cursor
    readonly property date _page: new Date(grid.year, grid.month, 1)
    readonly property date _at: PickerDates.cursorDay(grid._cursor, grid._page, grid.selected,
                                                      WeekSelection.first, WeekSelection.last)

    // Asks for the page `offset` months on from the one shown.
    signal pageRequested(int offset)

    function _select(day: date) {
        if (!PickerDates.inRange(day, WeekSelection.first, WeekSelection.last))
            return;
        grid._cursor = day;
        WeekSelection.select(day);
    }
    // A move onto another month waits for its page: where the page does not
    // come, the cursor stays.
    function _move(move: int) {
        const next = PickerDates.movedDay(grid._at, move, WeekSelection.first, WeekSelection.last);
        const offset = PickerDates.monthsBetween(grid._page, next);
        if (offset !== 0)
            grid.pageRequested(offset);
        if (PickerDates.monthsBetween(grid._page, next) === 0)
            grid._cursor = next;
    }
    function _moveFor(key: int): int {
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

    Accessible.name: PickerDates.monthTitle(grid._page)

    // One ring for the page, around the circle of the cell with the keys.
    FocusRing {
        followsFocus: true
        shown: true
        boxSize: Qt.size(32, 32)
        cornerRadius: 16
        outset: 2
    }

    // The grid finds the tapped day itself: no pointer item in each cell.
    // Neighbouring months' days are hidden and take no tap.
    onClicked: day => {
        if (day.getMonth() === grid.month)
            grid._select(day);
    }

    Keys.onPressed: event => {
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
            return;
        const move = grid._moveFor(event.key);
        if (move >= 0)
            grid._move(move);
        else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
            grid._select(grid._at);
        else
            return;
        event.accepted = true;
    }

    delegate: Item {
        id: cell
        required property var model
        readonly property bool inMonth: model.month === grid.month
        readonly property bool selectable: inMonth && PickerDates.inRange(model.date, WeekSelection.first, WeekSelection.last)
        readonly property bool inSelectedWeek: inMonth && WeekSelection.inWeek(model.date, grid.selected)
        readonly property bool weekend: PickerDates.dayOfWeek(model.date) > 5
        readonly property bool atCursor: inMonth && PickerDates.sameDay(model.date, grid._at)
        objectName: inMonth ? "miniDay" + model.day : ""
        implicitHeight: 36
        // The cursor's cell is the page's one Tab stop; the pointer never
        // gives a cell the keys, so the ring is the keyboard's.
        focus: cell.atCursor
        activeFocusOnTab: cell.atCursor
        Accessible.role: Accessible.Cell
        Accessible.name: PickerDates.longDate(cell.model.date)
        Accessible.description: cell.model.today ? "dzisiaj" : ""
        Accessible.ignored: !cell.inMonth
        Accessible.focusable: cell.selectable
        Accessible.selectable: cell.selectable
        Accessible.selected: cell.inSelectedWeek
        Accessible.onPressAction: grid._select(cell.model.date) // qmllint disable unqualified

        Rectangle {
            anchors.centerIn: parent
            width: 32
            height: 32
            radius: 16
            visible: cell.inMonth && (cell.model.today || cell.inSelectedWeek)
            // Today wins over the selected week.
            color: cell.model.today ? Colors.tint(Colors.orange500, 0.3) : Colors.tint(Colors.infoBlue, 0.3)
        }
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: cell.inMonth
            text: cell.model.day
            color: cell.model.today || !cell.weekend ? "white" : Qt.rgba(1, 1, 1, 0.7)
            opacity: cell.selectable ? 1 : 0.3
            font.pixelSize: Type.label
            font.bold: cell.model.today
        }
        HoverHandler {
            enabled: cell.selectable
            cursorShape: Qt.PointingHandCursor
        }
    }
}
