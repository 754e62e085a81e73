pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Vantrel
import Vantrel.Calendar

// The calendar section: header with the pending bell, the colour legend, the
// sidebar column and the month grid (or the week view) filling the rest.
Rectangle {
    id: screen
    objectName: "calendarScreen"

    readonly property AsyncValue pendingCount: CalendarProviders.pendingBookingsCountProvider
    readonly property bool weekShown: CalendarProviders.weekViewShownProvider.value
    // The week view is made the first time it is shown, then kept hidden.
    property bool weekViewMade: weekShown

    function openDay(day: date, bookings: var) {
        DialogOpener.open(dayGate, dayDialog, screen, {
            "day": day,
            "bookings": bookings
        });
    }

    // A fresh dialog every time: closing it any way discards its input.
    // `hour` -1 keeps the dialog's own default hours.
    function openBlockTime(day: date, hour: int) {
        DialogOpener.open(openGate, blockTimeDialog, screen, {
            "initialDate": day,
            "initialHour": hour
        });
    }

    // The new-booking dialog on a day and hour (-1 keeps 09:00).
    function openNewBooking(day: date, hour: int) {
        DialogOpener.open(openGate, newBookingDialog, screen, {
            "initialDate": day,
            "initialHour": hour
        });
    }

    // An empty hour of the week: book it or block it, from a menu at the
    // click (`at` in the screen).
    function openSlotMenu(day: date, hour: int, at: point) {
        const menu = slotMenu.get() as SlotMenu;
        menu.day = day;
        menu.hour = hour;
        menu.popup(at.x, at.y);
    }
    // The title bar's button: the selected week's day, or today when that
    // day has passed.
    function openNewBookingFromTitle() {
        const selected = CalendarProviders.selectedWeekProvider.value;
        const today = PickerDates.today();
        screen.openNewBooking(selected < today ? today : selected, -1);
    }

    function openBooking(bookingId: string) {
        const stack = PageNavigator.stackOf(screen) as StackView;
        if (stack)
            openGate.run(() => stack.push(bookingDetailPage, {
                    "bookingId": bookingId
                }));
    }

    // One page or dialog opened over the screen at a time: a second click
    // while it opens does not stack another copy. The day dialog has a gate
    // of its own: what it leads to opens while it closes.
    CommandGate {
        id: openGate
    }
    CommandGate {
        id: dayGate
    }

    color: Colors.sectionNavy
    onWeekShownChanged: {
        if (weekShown)
            weekViewMade = true;
    }
    // The seeding of the default work schedule and slot type runs once per run.
    Component.onCompleted: CalendarProviders.initializeCalendarDataProvider.ensure()

    Rectangle {
        id: header
        objectName: "calendarHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        height: 64
        color: Colors.panelNavy
        z: 1

        Text {
            objectName: "calendarTitle"
            textFormat: Text.PlainText
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            text: "Kalendarz"
            color: "white"
            font.pixelSize: Type.title
            font.bold: true
        }

        PendingBell {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            countText: CalendarProviders.pendingBadgeText(screen.pendingCount.loading, screen.pendingCount.hasError, screen.pendingCount.hasValue, screen.pendingCount.value)
        }

        // The header's soft shadow over the legend.
        Rectangle {
            anchors.top: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: 6
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Qt.rgba(0, 0, 0, 0.25)
                }
                GradientStop {
                    position: 1
                    color: "transparent"
                }
            }
        }
    }

    Rectangle {
        id: legend
        objectName: "calendarLegend"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 40
        color: Colors.panelNavy

        Row {
            anchors.centerIn: parent
            spacing: 16
            CalendarLegendItem {
                color: Colors.successGreen
                text: "Zaakceptowane"
            }
            CalendarLegendItem {
                color: Colors.orange500
                text: "Oczekujące"
            }
            CalendarLegendItem {
                color: Colors.red500
                text: "Odrzucone"
            }
            CalendarLegendItem {
                color: Colors.grey500
                text: "Zablokowane"
            }
        }
    }

    CalendarSidebar {
        id: sidebar
        anchors.top: legend.bottom
        anchors.left: parent.left
        anchors.bottom: parent.bottom
    }

    MonthCalendarView {
        anchors.top: legend.bottom
        anchors.left: sidebar.right
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !screen.weekShown
        onDayClicked: (day, bookings) => screen.openDay(day, bookings)
        onNewBookingClicked: screen.openNewBookingFromTitle()
    }
    // Made when first asked for: a visit that never shows the week pays
    // nothing for it; hidden, it does no work.
    Repeater {
        model: screen.weekViewMade ? 1 : 0
        delegate: WeekCalendarView {
            id: weekView
            visible: screen.weekShown
            anchors.top: legend.bottom
            anchors.left: sidebar.right
            anchors.right: screen.right
            anchors.bottom: screen.bottom
            onBookingClicked: bookingId => screen.openBooking(bookingId)
            onSlotClicked: (day, hour, at) => screen.openSlotMenu(day, hour, weekView.mapToItem(screen, at.x, at.y))
            onNewBookingClicked: screen.openNewBookingFromTitle()
        }
    }

    Component {
        id: dayDialog
        DayDetailDialog {
            onBookingChosen: bookingId => screen.openBooking(bookingId)
            onBlockHoursChosen: day => screen.openBlockTime(day, -1)
        }
    }
    Component {
        id: blockTimeDialog
        BlockTimeDialog {
        }
    }
    Component {
        id: newBookingDialog
        NewBookingDialog {
        }
    }
    LazyPopup {
        id: slotMenu
        owner: screen
        component: SlotMenu {
            onBookChosen: (day, hour) => screen.openNewBooking(day, hour)
            onBlockChosen: (day, hour) => screen.openBlockTime(day, hour)
        }
    }

    FloatingLabelButton {
        objectName: "blockTimeButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        text: "Zablokuj czas"
        iconName: "block"
        onClicked: screen.openBlockTime(CalendarProviders.selectedWeekProvider.value, -1)
    }

    Component {
        id: bookingDetailPage
        BookingDetailScreen {
        }
    }
}
