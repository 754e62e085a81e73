import QtQuick
import QtQuick.Controls
import Vantrel

// The calendar's left column: the small month calendar over the set-up.
Rectangle {
    id: sidebar
    objectName: "calendarSidebar"

    width: 300
    color: "#16213E"

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: column
            x: 10
            y: 16
            width: parent.width - 20
            spacing: 24

            MiniMonthlyCalendar {
                anchors.horizontalCenter: parent.horizontalCenter
            }
        }
    }
}
