pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// Picks an hour and a minute on a 24-hour clock. The time only counts once
// "OK" (or Return) is pressed; any other way of closing picks nothing. The
// hours have the keys when it opens; Tab goes on to the minutes. Always in
// the calendar's dark look.
ThemedDialog {
    id: dialog
    objectName: "timePickerDialog"

    property int hour: 9
    property int minute: 0
    // Minutes on a step (15: 00, 15, 30, 45); a minute between steps opens
    // on the step below it.
    property int minuteStep: 1

    signal picked(int hour, int minute)

    function _accept() {
        const hour = hourTumbler.currentIndex;
        const minute = minuteTumbler.currentIndex * dialog.minuteStep;
        dialog.close();
        dialog.picked(hour, minute);
    }

    dark: true
    anchors.centerIn: Overlay.overlay
    width: 300
    padding: 16
    topPadding: 20
    borderColor: Colors.tint(Colors.cyan500, 0.3)
    Material.accent: Colors.cyan500

    title: "Wybierz godzinę"
    titleColor: Qt.rgba(1, 1, 1, 0.6)
    titleSize: Type.caption
    titleWeight: Font.Normal
    titleTopPadding: 20
    headline: PickerDates.clock(hourTumbler.currentIndex, minuteTumbler.currentIndex * dialog.minuteStep)
    headlineColor: Colors.cyan500
    headlineName: "timePickerChosen"
    defaultButton: okButton

    onAboutToShow: {
        hourTumbler.currentIndex = hour;
        minuteTumbler.currentIndex = Math.floor(minute / dialog.minuteStep);
        // Each opening starts with the keys on the hours.
        hourTumbler.forceActiveFocus();
    }

    Item {
        implicitWidth: 240
        implicitHeight: 200
        width: parent.width
        Row {
            anchors.centerIn: parent
            spacing: 8
            PickerColumn {
                id: hourTumbler
                objectName: "timePickerHour"
                name: "Godzina"
                model: 24
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: ":"
                color: "white"
                font.pixelSize: Type.titleLarge
                font.bold: true
            }
            PickerColumn {
                id: minuteTumbler
                objectName: "timePickerMinute"
                name: "Minuty"
                model: 60 / dialog.minuteStep
                step: dialog.minuteStep
                // A short column shows fewer places than it holds.
                visibleItemCount: count > 5 ? 5 : 3
            }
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
                objectName: "timePickerCancel"
                text: "Anuluj"
                flat: true
                Material.foreground: Qt.rgba(1, 1, 1, 0.6)
                onClicked: dialog.close()
            }
            TextButton {
                id: okButton
                objectName: "timePickerOk"
                text: "OK"
                flat: true
                Material.foreground: Colors.cyan500
                onClicked: dialog._accept()
            }
        }
    }
}
