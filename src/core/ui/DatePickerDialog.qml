pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// Picks one day between `from` and `to` on a month page, Monday first. The
// day only counts once "OK" is pressed; any other way of closing picks nothing.
Dialog {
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

    modal: true
    anchors.centerIn: Overlay.overlay
    width: 360
    padding: 16
    topPadding: 20
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // A popup does not inherit the window's font: the program's, with texts as written.
    font: Themes.controlsFont
    Material.theme: Material.Dark
    Material.accent: Colors.cyan500

    // The grid and the weekday row take the dialog's locale.
    Component.onCompleted: PickerDates.useMondayFirst(dialog)

    onAboutToShow: {
        _chosen = initialDate;
        _page = PickerDates.openingMonth(initialDate, from, to);
    }

    background: Rectangle {
        color: Colors.dialogNavy
        radius: 20
        border.color: Qt.rgba(0, 0.737, 0.831, 0.3)
    }

    header: Column {
        topPadding: 20
        leftPadding: 24
        rightPadding: 24
        spacing: 4
        Text {
            textFormat: Text.PlainText
            text: "Wybierz datę"
            color: Qt.rgba(1, 1, 1, 0.6)
            font.pixelSize: Type.caption
        }
        Text {
            objectName: "datePickerChosen"
            textFormat: Text.PlainText
            text: dialog._canAccept ? PickerDates.shortDate(dialog._chosen) : "--.--.----"
            color: Colors.cyan500
            font.pixelSize: Type.headlineSmall
            font.bold: true
        }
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

            Button {
                objectName: "datePickerCancel"
                text: "Anuluj"
                flat: true
                Material.foreground: Qt.rgba(1, 1, 1, 0.6)
                onClicked: dialog.close()
            }
            Button {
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
