pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Vantrel
import Vantrel.Calendar

// The sidebar's small month calendar: shows the selected week and selects
// another. Paging moves only the shown month, never the selection.
Item {
    id: calendar
    objectName: "miniCalendar"

    readonly property date selected: CalendarProviders.selectedWeekProvider.value
    // The shown month: follows the selection, pages on its own.
    property date page: PickerDates.monthAfter(selected, 0)

    function pageBy(offset: int) {
        if (PickerDates.canPage(page, offset, WeekSelection.first, WeekSelection.last))
            page = PickerDates.monthAfter(page, offset);
    }

    width: 280
    implicitHeight: column.implicitHeight

    onSelectedChanged: page = PickerDates.monthAfter(selected, 0)
    Component.onCompleted: {
        PickerDates.useMondayFirst(grid);
        PickerDates.useMondayFirst(weekdays);
    }

    Column {
        id: column
        width: parent.width
        spacing: 4

        Item {
            width: parent.width
            height: 36
            IconButton {
                objectName: "miniCalendarPrevious"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                iconName: "chevron_left"
                iconSize: 20
                iconColor: "white"
                Accessible.name: "Poprzedni miesiąc"
                enabled: PickerDates.canPage(calendar.page, -1, WeekSelection.first, WeekSelection.last)
                onClicked: calendar.pageBy(-1)
            }
            Text {
                objectName: "miniCalendarTitle"
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: PickerDates.monthTitle(calendar.page)
                color: "white"
                font.pixelSize: Type.bodyLarge
                font.bold: true
            }
            IconButton {
                objectName: "miniCalendarNext"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                iconName: "chevron_right"
                iconSize: 20
                iconColor: "white"
                Accessible.name: "Następny miesiąc"
                enabled: PickerDates.canPage(calendar.page, 1, WeekSelection.first, WeekSelection.last)
                onClicked: calendar.pageBy(1)
            }
        }

        DayOfWeekRow {
            id: weekdays
            width: parent.width
            delegate: Text {
                textFormat: Text.PlainText
                required property int day
                objectName: "miniWeekday"
                text: PickerDates.weekdayShort(day)
                color: Qt.rgba(1, 1, 1, 0.7)
                font.pixelSize: Type.caption
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }

        MiniMonthGrid {
            id: grid
            width: parent.width
            height: 6 * 36
            year: calendar.page.getFullYear()
            month: calendar.page.getMonth()
            selected: calendar.selected
            onPageRequested: offset => calendar.pageBy(offset)
        }
    }
}
