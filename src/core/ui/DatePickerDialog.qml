pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// Picks one day between `from` and `to` on a month page, Monday first. The
// day only counts once "OK" (or Return) is pressed; any other way of closing
// picks nothing. Always in the calendar's dark look.
ThemedDialog {
    id: dialog
    objectName: "datePickerDialog"

    // The day shown as chosen when the picker opens; it may lie outside the
    // range, and then nothing is chosen until the coach taps a day.
    property date initialDate: PickerDates.today()
    property date from: PickerDates.today()
    property date to: PickerDates.daysAfter(PickerDates.today(), 365)

    property date _chosen
    property date _page
    readonly property bool _canAccept: PickerDates.inRange(_chosen, from, to)

    signal picked(date day)

    function _pageBy(offset: int) {
        if (PickerDates.canPage(_page, offset, from, to))
            _page = PickerDates.monthAfter(_page, offset);
    }

    dark: true
    anchors.centerIn: Overlay.overlay
    width: 360
    padding: 16
    topPadding: 20
    borderColor: Colors.tint(Colors.cyan500, 0.3)
    Material.accent: Colors.cyan500

    title: "Wybierz datę"
    titleColor: Qt.rgba(1, 1, 1, 0.6)
    titleSize: Type.caption
    titleWeight: Font.Normal
    titleTopPadding: 20
    headline: dialog._canAccept ? PickerDates.shortDate(dialog._chosen) : "--.--.----"
    headlineColor: Colors.cyan500
    headlineName: "datePickerChosen"
    defaultButton: okButton

    // The grid and the weekday row take the dialog's locale.
    Component.onCompleted: PickerDates.useMondayFirst(dialog)

    onAboutToShow: {
        _chosen = initialDate;
        _page = PickerDates.openingMonth(initialDate, from, to);
    }

    Column {
        width: parent.width
        spacing: 8

        Item {
            width: parent.width
            height: 40
            IconButton {
                objectName: "datePickerPrevious"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                iconName: "chevron_left"
                tooltip: "Poprzedni miesiąc"
                enabled: PickerDates.canPage(dialog._page, -1, dialog.from, dialog.to)
                onClicked: dialog._pageBy(-1)
            }
            Text {
                objectName: "datePickerMonth"
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: PickerDates.monthTitle(dialog._page)
                color: "white"
                font.pixelSize: Type.bodyLarge
                font.bold: true
            }
            IconButton {
                objectName: "datePickerNext"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                iconName: "chevron_right"
                tooltip: "Następny miesiąc"
                enabled: PickerDates.canPage(dialog._page, 1, dialog.from, dialog.to)
                onClicked: dialog._pageBy(1)
            }
        }

        DayOfWeekRow {
            width: parent.width
            delegate: Text {
                textFormat: Text.PlainText
                required property int day
                objectName: "datePickerWeekday"
                text: PickerDates.weekdayShort(day)
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: Type.caption
                font.weight: FontWeights.demiBold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }

        DatePickerMonthGrid {
            objectName: "datePickerGrid"
            onPageRequested: offset => dialog._pageBy(offset)
            width: parent.width
            height: 6 * 44
            year: dialog._page.getFullYear()
            month: dialog._page.getMonth()
            from: dialog.from
            to: dialog.to
            chosen: dialog._chosen
            onDayTapped: day => dialog._chosen = day
        }
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 16
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.top: parent.top
            spacing: 8

            TextButton {
                objectName: "datePickerCancel"
                text: "Anuluj"
                flat: true
                Material.foreground: Qt.rgba(1, 1, 1, 0.6)
                onClicked: dialog.close()
            }
            TextButton {
                id: okButton
                objectName: "datePickerOk"
                text: "OK"
                flat: true
                enabled: dialog._canAccept
                Material.foreground: Colors.cyan500
                onClicked: {
                    const day = dialog._chosen;
                    dialog.close();
                    dialog.picked(day);
                }
            }
        }
    }
}
