import QtQuick
import QtQuick.Controls
import Vantrel

// The date picker's month page: one cell a day, those between `from` and `to`
// tappable. This file is deliberately not a bound component: MonthGrid keeps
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

    signal dayTapped(date day)

    delegate: Item {
        id: cell
        required property var model
        readonly property bool inMonth: model.month === grid.month
        readonly property bool selectable: inMonth && PickerDates.inRange(model.date, grid.from, grid.to)
        readonly property bool chosen: inMonth && PickerDates.sameDay(model.date, grid.chosen)
        objectName: inMonth ? "datePickerDay" + model.day : ""
        implicitHeight: 44

        Rectangle {
            anchors.centerIn: parent
            width: 38
            height: 38
            radius: 19
            visible: cell.inMonth
            color: cell.chosen ? Colors.cyan500 : (dayArea.containsMouse && cell.selectable ? Qt.rgba(0, 0.737, 0.831, 0.15) : "transparent")
            border.width: cell.model.today && !cell.chosen ? 1 : 0
            border.color: Colors.cyan500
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
            onClicked: grid.dayTapped(cell.model.date) // qmllint disable unqualified
        }
    }
}
