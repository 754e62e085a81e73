pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.Calendar

// A day's bookings in time order, with the buttons that block time that day.
// Return closes it, as its close button does, except on a booking's tile,
// which it opens.
ThemedDialog {
    id: dialog
    objectName: "dayDetailDialog"

    property date day
    // The day's bookings as the grid had them when the day was clicked.
    property var bookings

    signal bookingChosen(string bookingId)
    // "Zablokuj godziny": the screen opens the block-time dialog on that day.
    signal blockHoursChosen(date day)

    dark: true
    anchors.centerIn: Overlay.overlay
    width: 600
    height: Math.min(700, implicitHeight)
    padding: 24

    // The tile with the keys stays in sight in a long day.
    readonly property Item _keysItem: content.Window.activeFocusItem
    on_KeysItemChanged: list.contentY = ScrollIntoView.contentYFor(list, dialog._keysItem, 8)

    readonly property DayBookingsModel tileList: DayBookingsModel {
        id: tiles
        bookings: dialog.bookings
    }
    // Every action closes the dialog (its frame's gate): the first one taken
    // is the only one until it opens again.

    Column {
        id: content
        width: parent.width
        spacing: 16

        Row {
            id: headerRow
            width: parent.width
            spacing: 16

            Rectangle {
                readonly property bool today: CalendarDates.isToday(dialog.day)
                width: 50
                height: 50
                radius: 12
                color: today ? Colors.tint(Colors.cyan500, 0.2) : Qt.rgba(1, 1, 1, 0.1)

                Text {
                    objectName: "dayDialogDayNumber"
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: CalendarDates.dayOfMonth(dialog.day)
                    color: parent.today ? Colors.cyan500 : "white"
                    font.pixelSize: Type.title
                    font.bold: true
                }
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: headerRow.width - 50 - closeButton.width - chip.width - 3 * headerRow.spacing
                Text {
                    objectName: "dayDialogWeekday"
                    textFormat: Text.PlainText
                    text: CalendarDates.weekdayName(dialog.day)
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.pixelSize: Type.body
                }
                Text {
                    objectName: "dayDialogDate"
                    textFormat: Text.PlainText
                    text: CalendarDates.longDate(dialog.day)
                    color: "white"
                    font.pixelSize: Type.subtitle
                    font.bold: true
                }
            }

            Rectangle {
                id: chip
                objectName: "dayDialogCount"
                anchors.verticalCenter: parent.verticalCenter
                visible: tiles.count > 0
                width: visible ? countText.implicitWidth + 20 : 0
                height: 26
                radius: 13
                color: Colors.tint(Colors.cyan500, 0.2)
                Text {
                    id: countText
                    objectName: "dayDialogCountText"
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: CalendarDates.bookingCount(tiles.count)
                    color: Colors.cyan500
                    font.pixelSize: Type.caption
                    font.bold: true
                }
            }

            IconButton {
                id: closeButton
                objectName: "dayDialogClose"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "close"
                Accessible.name: "Zamknij"
                onClicked: dialog.close()
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Qt.rgba(1, 1, 1, 0.12)
        }

        Item {
            id: body
            width: parent.width
            implicitHeight: tiles.count === 0 ? emptyState.implicitHeight + 48 : list.contentHeight
            height: Math.max(0, Math.min(implicitHeight, 700 - 2 * dialog.padding - headerRow.height - buttons.height - 2 - 4 * content.spacing))

            Column {
                id: emptyState
                objectName: "dayDialogEmpty"
                anchors.centerIn: parent
                visible: tiles.count === 0
                spacing: 8
                MaterialIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: "event_available"
                    size: 64
                    color: Qt.rgba(1, 1, 1, 0.3)
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Brak zajęć tego dnia"
                    color: Qt.rgba(1, 1, 1, 0.6)
                    font.pixelSize: Type.bodyLarge
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Użyj przycisków poniżej aby zablokować czas"
                    color: Qt.rgba(1, 1, 1, 0.4)
                    font.pixelSize: Type.caption
                }
            }

            ListView {
                id: list
                objectName: "dayDialogList"
                anchors.fill: parent
                visible: tiles.count > 0
                clip: true
                model: tiles
                Accessible.role: Accessible.List
                Accessible.name: CalendarDates.longDate(dialog.day)
                ScrollBar.vertical: VerticalScrollBar {
                    objectName: "dayDialogScrollBar"
                    beside: list
                }
                boundsBehavior: Flickable.StopAtBounds
                delegate: DayBookingTile {
                    id: tile
                    width: ListView.view.width
                    onClicked: dialog.actionGate.run(() => {
                        dialog.close();
                        dialog.bookingChosen(tile.bookingId);
                    })
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Qt.rgba(1, 1, 1, 0.12)
        }

        Row {
            id: buttons
            width: parent.width
            spacing: 12

            FilledIconButton {
                objectName: "blockHoursButton"
                width: (buttons.width - buttons.spacing) / 2
                text: "Zablokuj godziny"
                iconName: "block"
                fillColor: Colors.orange500
                onClicked: dialog.actionGate.run(() => {
                    const day = dialog.day;
                    dialog.close();
                    dialog.blockHoursChosen(day);
                })
            }
            FilledIconButton {
                objectName: "blockDayButton"
                width: (buttons.width - buttons.spacing) / 2
                text: "Zablokuj cały dzień"
                iconName: "event_busy"
                fillColor: Colors.red500
                onClicked: dialog.actionGate.run(() => {
                    const pending = CalendarCommands.blockWholeDay(dialog.day);
                    dialog.close();
                    return pending;
                })
            }
        }
    }
}
