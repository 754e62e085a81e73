pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// "Grafik pracy": a line per weekday with its work-day box, its hours and its
// gym. The boxes and the drop-downs write at once.
SidebarSection {
    id: section
    objectName: "workScheduleSection"

    signal editHours(workDayLine line)

    iconName: "calendar_today"
    title: "Grafik pracy"
    provider: CalendarProviders.workSchedulesProvider
    emptyText: "Brak grafiku"
    empty: section.week.count === 0

    readonly property WorkWeekModel week: WorkWeekModel {
        source: CalendarProviders.workSchedulesProvider
        activeGyms: CalendarProviders.activeGymsProvider
    }
    // One list of choices for all seven drop-downs.
    readonly property GymListModel activeGyms: GymListModel {
        source: CalendarProviders.activeGymsProvider
    }

    Repeater {
        model: section.week
        delegate: Item {
            id: dayLine
            required property workDayLine line
            required property int day
            objectName: "workDay" + day
            width: parent ? parent.width : 0
            height: 32

            SidebarCheckBox {
                id: workDayBox
                objectName: "workDayBox" + dayLine.day
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                checked: dayLine.line.workDay
                request: wanted => CalendarSetup.setWorkDay(dayLine.line, wanted)
            }
            Text {
                id: dayName
                anchors.left: workDayBox.right
                anchors.leftMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                width: 35
                text: dayLine.line.shortName
                color: dayLine.line.workDay ? "white" : Qt.rgba(1, 1, 1, 0.54)
                font.pixelSize: 11
            }
            Rectangle {
                objectName: "workHours" + dayLine.day
                anchors.left: dayName.right
                anchors.right: gymChoice.left
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                height: 26
                radius: 6
                color: dayLine.line.workDay ? Qt.rgba(1, 1, 1, 0.05) : "transparent"

                Row {
                    anchors.centerIn: parent
                    spacing: 4
                    Text {
                        objectName: "workHoursText" + dayLine.day
                        anchors.verticalCenter: parent.verticalCenter
                        text: dayLine.line.workDay ? dayLine.line.hoursText : "--:--"
                        color: dayLine.line.workDay ? Qt.rgba(1, 1, 1, 0.7) : Qt.rgba(1, 1, 1, 0.38)
                        font.pixelSize: 11
                    }
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: dayLine.line.workDay
                        icon: "edit"
                        size: 12
                        color: Qt.rgba(1, 1, 1, 0.54)
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: dayLine.line.workDay
                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: section.editHours(dayLine.line)
                }
            }
            Item {
                id: gymChoice
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 70
                height: 26

                ComboBox {
                    id: gymBox
                    objectName: "workDayGym" + dayLine.day
                    anchors.fill: parent
                    visible: dayLine.line.choosesGym
                    model: section.activeGyms
                    textRole: "name"
                    valueRole: "id"
                    // The stored gym, when it is still an active one.
                    currentIndex: dayLine.line.gymIndex
                    displayText: currentIndex < 0 ? "" : SetupFormat.gymLabel(currentText)
                    font.pixelSize: 9
                    leftPadding: 6
                    rightPadding: 2
                    topInset: 0
                    bottomInset: 0
                    Material.accent: "#00BCD4"
                    // A flat box: the raised one draws a shadow layer per day.
                    Material.elevation: 0
                    background: Rectangle {
                        radius: 6
                        color: Qt.rgba(1, 1, 1, 0.05)
                        border.color: Qt.rgba(1, 1, 1, 0.1)
                    }
                    // The style's arrow is an image, the one image of the
                    // screen; the icon font draws the same arrow.
                    indicator: MaterialIcon {
                        x: gymBox.width - width - gymBox.padding
                        y: gymBox.topPadding + (gymBox.availableHeight - height) / 2
                        // The style's arrow image is 40 wide, the arrow in its middle.
                        width: 40
                        icon: "arrow_drop_down"
                        size: 24
                        color: gymBox.enabled ? gymBox.Material.foreground : gymBox.Material.hintTextColor
                    }
                    onActivated: index => CalendarSetup.chooseGym(dayLine.line, gymBox.valueAt(index))

                    delegate: MenuItem {
                        required property int index
                        required property string name
                        width: ListView.view ? ListView.view.width : implicitWidth
                        text: SetupFormat.gymLabel(name)
                        font.pixelSize: 9
                        highlighted: gymBox.highlightedIndex === index
                    }
                }
            }
        }
    }
}
