pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.Calendar

// The title bar over the month grid and the week view: the shown period, the
// switch between the two views and "Nowa rezerwacja" beside it, "Dzisiaj"
// and the two arrows.
Rectangle {
    id: header

    required property string title
    required property string previousTooltip
    required property string nextTooltip
    // The buttons' names, one pair per view.
    property string titleName: "monthTitle"
    property string previousName: "previousMonthButton"
    property string nextName: "nextMonthButton"

    signal todayClicked
    signal newBookingClicked
    signal previousClicked
    signal nextClicked

    height: 72
    color: Colors.panelNavy

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 20

        Text {
            objectName: header.titleName
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: header.title
            color: "white"
            font.pixelSize: Type.titleLarge
            font.bold: true
        }
        CalendarViewSwitch {
            anchors.verticalCenter: parent.verticalCenter
        }
        NewBookingButton {
            anchors.verticalCenter: parent.verticalCenter
            onClicked: header.newBookingClicked()
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        TextButton {
            objectName: "todayButton"
            anchors.verticalCenter: parent.verticalCenter
            text: "Dzisiaj"
            flat: true
            font.weight: FontWeights.demiBold
            font.capitalization: Font.MixedCase
            Material.foreground: Colors.cyan500
            onClicked: header.todayClicked()
        }
        Item {
            width: 8
            height: 1
        }
        IconButton {
            objectName: header.previousName
            anchors.verticalCenter: parent.verticalCenter
            iconName: "chevron_left"
            tooltip: header.previousTooltip
            Accessible.name: header.previousTooltip
            onClicked: header.previousClicked()
        }
        IconButton {
            objectName: header.nextName
            anchors.verticalCenter: parent.verticalCenter
            iconName: "chevron_right"
            tooltip: header.nextTooltip
            Accessible.name: header.nextTooltip
            onClicked: header.nextClicked()
        }
    }
}
