import QtQuick
import QtQuick.Controls
import Vantrel
import Vantrel.Calendar

// The small month calendar's page: today on an orange circle, the selected
// week's seven days on blue ones, neighbouring months' days hidden; a tap
// selects the day's week. Deliberately not a bound component, like the date
// picker's page: MonthGrid keeps state in each cell's own context, which a
// bound delegate lacks.
MonthGrid {
    id: grid

    // The stored selected week (any day of it).
    property date selected

    delegate: Item {
        id: cell
        required property var model
        readonly property bool inMonth: model.month === grid.month
        readonly property bool selectable: inMonth && PickerDates.inRange(model.date, WeekSelection.first, WeekSelection.last)
        readonly property bool inSelectedWeek: inMonth && WeekSelection.inWeek(model.date, grid.selected)
        readonly property bool weekend: PickerDates.dayOfWeek(model.date) > 5
        objectName: inMonth ? "miniDay" + model.day : ""
        implicitHeight: 36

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
        MouseArea {
            anchors.fill: parent
            enabled: cell.selectable
            cursorShape: Qt.PointingHandCursor
            onClicked: WeekSelection.select(cell.model.date)
        }
    }
}
