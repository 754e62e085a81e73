import QtQuick
import QtQuick.Controls
import Vantrel

// The date picker's month page: one cell a day, those between `from` and `to`
// tappable. The keys move a cursor over the days that can be picked (the
// arrows a day or a week, Page Up / Page Down a month, Home to today) and
// Return, Enter or Space pick the cursor's day as a click does; a move onto
// another month asks for its page (`pageRequested`), and so does the wheel,
// a month a notch (towards the user the next one). The cursor is the
// focused cell, so a screen reader reads each day as the keys reach it.
//
// This file is deliberately not a bound component: MonthGrid keeps
// state in the context the delegate model makes for each cell, and a bound
// delegate has none of its own (Qt then warns "Cannot set property on
// internal context" for every cell). The one outer id a cell reaches is this
// file's root, so the lint's unqualified-access check is turned off there alone.
MonthGrid {
    id: grid

    property date from
    property date to
    // The day shown as chosen.
    property date chosen

    // Where the keys last put the cursor; `_at` is the day it stands on.
    property date _cursor
    readonly property date _page: new Date(grid.year, grid.month, 1)
    readonly property date _at: PickerDates.cursorDay(grid._cursor, grid._page, grid.chosen,
                                                      grid.from, grid.to)
    // The ring shows once the keys are in use or Tab brought them, not when
    // the picker merely opens with them.
    property bool _keysUsed: false

    signal dayTapped(date day)
    // Asks for the page `offset` months on from the one shown.
    signal pageRequested(int offset)

    function _pick(day: date) {
        if (!PickerDates.inRange(day, grid.from, grid.to))
            return;
        grid._cursor = day;
        grid.dayTapped(day);
    }
    // A move onto another month waits for its page: where the page does not
    // come, the cursor stays.
    function _move(move: int) {
        const next = PickerDates.movedDay(grid._at, move, grid.from, grid.to);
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
    function _isPick(key: int): bool {
        return key === Qt.Key_Return || key === Qt.Key_Enter || key === Qt.Key_Space;
    }

    WheelSteps {
        id: wheelSteps
    }
    WheelHandler {
        onWheel: event => {
            const steps = wheelSteps.take(event.angleDelta);
            if (steps !== 0)
                grid.pageRequested(steps);
        }
    }

    // The picker opens with the keys here; Tab comes back to the cursor.
    focus: true
    Accessible.name: PickerDates.monthTitle(grid._page)

    onActiveFocusChanged: {
        if (!grid.activeFocus)
            grid._keysUsed = false;
    }
    // Each opening starts with the keys here, on the chosen day.
    onVisibleChanged: {
        if (grid.visible)
            grid.focus = true;
        else
            grid._cursor = new Date(NaN);
    }

    // Return or Enter on a day other than the chosen one picks it; on the
    // chosen day they are left to the dialog (its "OK").
    Keys.onShortcutOverride: event => {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                && !PickerDates.sameDay(grid._at, grid.chosen))
            event.accepted = true;
    }
    Keys.onPressed: event => {
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
            return;
        const move = grid._moveFor(event.key);
        if (move >= 0)
            grid._move(move);
        else if (grid._isPick(event.key) && !PickerDates.sameDay(grid._at, grid.chosen))
            grid._pick(grid._at);
        else
            return;
        grid._keysUsed = true;
        event.accepted = true;
    }

    delegate: Item {
        id: cell
        required property var model
        readonly property bool inMonth: model.month === grid.month
        readonly property bool selectable: inMonth && PickerDates.inRange(model.date, grid.from, grid.to)
        readonly property bool chosen: inMonth && PickerDates.sameDay(model.date, grid.chosen)
        readonly property bool atCursor: inMonth && PickerDates.sameDay(model.date, grid._at)
        readonly property bool ringShown: cell.activeFocus && (KeyFocus.fromKeys || grid._keysUsed) // qmllint disable unqualified
        objectName: inMonth ? "datePickerDay" + model.day : ""
        implicitHeight: 44
        // The grid gives the keys to the cursor's cell, the page's one Tab stop.
        focus: cell.atCursor
        activeFocusOnTab: cell.atCursor
        Accessible.role: Accessible.Cell
        Accessible.name: PickerDates.longDate(cell.model.date)
        Accessible.description: cell.model.today ? "dzisiaj" : ""
        Accessible.ignored: !cell.inMonth
        Accessible.focusable: cell.selectable
        Accessible.selectable: cell.selectable
        Accessible.selected: cell.chosen
        Accessible.onPressAction: grid._pick(cell.model.date) // qmllint disable unqualified

        Rectangle {
            anchors.centerIn: parent
            width: 38
            height: 38
            radius: 19
            visible: cell.inMonth
            color: cell.chosen ? Colors.cyan500 : (dayArea.containsMouse && cell.selectable ? Colors.tint(Colors.cyan500, 0.15) : "transparent")
            border.width: cell.model.today && !cell.chosen ? 1 : 0
            border.color: Colors.cyan500

            FocusRing {
                shown: cell.ringShown
                cornerRadius: 19
                outset: 3
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: cell.inMonth
            text: cell.model.day
            color: cell.chosen ? Colors.dialogNavy : (cell.model.today ? Colors.cyan500 : "white")
            opacity: cell.selectable || cell.chosen ? 1 : 0.3
            font.pixelSize: Type.body
            font.bold: cell.chosen || cell.model.today
        }
        MouseArea {
            id: dayArea
            anchors.fill: parent
            hoverEnabled: true
            enabled: cell.selectable
            cursorShape: Qt.PointingHandCursor
            onClicked: grid._pick(cell.model.date) // qmllint disable unqualified
        }
    }
}
