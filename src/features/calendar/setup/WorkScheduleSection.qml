pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.Calendar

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

    // One choice of a day's gym drop-down; a component of its own, as an id
    // inside the box's popup would have the popup built at once.
    component GymChoiceEntry: ItemDelegate {
        id: entry
        required property int index
        required property string name
        property ComboBox box: null
        objectName: "gymChoiceEntry"
        width: ListView.view ? ListView.view.width : implicitWidth
        implicitHeight: 28 // the list's height counts on it
        leftPadding: 8
        rightPadding: 8
        topPadding: 0
        bottomPadding: 0
        text: SetupFormat.gymLabel(name)
        font.pixelSize: Type.micro
        highlighted: entry.box !== null && entry.box.highlightedIndex === entry.index
        Accessible.name: entry.name
        // The style's entry ignores a screen reader's press.
        Accessible.onPressAction: entry.clicked()
        onClicked: {
            entry.box.activated(entry.index);
            entry.box.popup.close();
        }
        contentItem: Text {
            textFormat: Text.PlainText
            text: entry.text
            font: entry.font
            color: entry.box !== null && entry.index === entry.box.currentIndex ? Colors.cyan500 : "white"
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 4
            color: entry.highlighted || entry.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
            border.color: entry.visualFocus ? Colors.cyan500 : "transparent"
        }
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
                Accessible.name: "Dzień pracy: " + dayLine.line.fullName
                request: wanted => CalendarCommands.setWorkDay(dayLine.line, wanted)
            }
            Text {
                id: dayName
                textFormat: Text.PlainText
                anchors.left: workDayBox.right
                anchors.leftMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                width: 35
                text: dayLine.line.shortName
                color: dayLine.line.workDay ? "white" : Qt.rgba(1, 1, 1, 0.54)
                font.pixelSize: Type.small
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
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: dayLine.line.workDay ? dayLine.line.hoursText : "--:--"
                        color: dayLine.line.workDay ? Qt.rgba(1, 1, 1, 0.7) : Qt.rgba(1, 1, 1, 0.38)
                        font.pixelSize: Type.small
                    }
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: dayLine.line.workDay
                        icon: "edit"
                        size: 12
                        color: Qt.rgba(1, 1, 1, 0.54)
                    }
                }
                HoverHandler {
                    enabled: dayLine.line.workDay
                    cursorShape: Qt.PointingHandCursor
                }
                // A day off has no hours to edit: no Tab stop, no press.
                KeyButtonArea {
                    objectName: "workHoursButton" + dayLine.day
                    enabled: dayLine.line.workDay
                    visible: dayLine.line.workDay
                    name: "Godziny pracy: " + dayLine.line.fullName + " " + dayLine.line.hoursText
                    ringRadius: 6
                    onActivated: section.editHours(dayLine.line)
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
                    Accessible.name: "Siłownia: " + dayLine.line.fullName
                    // A screen reader's press opens the list, as a click does.
                    Accessible.onPressAction: gymBox.popup.open()
                    font.pixelSize: Type.micro
                    // The label's eight characters and "..." fit before the
                    // arrow: 70 pixels leave no room for the style's paddings.
                    leftPadding: 6
                    rightPadding: 16
                    topPadding: 0
                    bottomPadding: 0
                    topInset: 0
                    bottomInset: 0
                    Material.accent: Colors.cyan500
                    // A flat box: the raised one draws a shadow layer per day.
                    Material.elevation: 0
                    background: Rectangle {
                        radius: 6
                        color: Qt.rgba(1, 1, 1, 0.05)
                        border.color: gymBox.visualFocus ? Colors.cyan500 : Qt.rgba(1, 1, 1, 0.1)
                    }
                    contentItem: Text {
                        objectName: "gymChoiceText"
                        textFormat: Text.PlainText
                        text: gymBox.displayText
                        font: gymBox.font
                        color: "white"
                        verticalAlignment: Text.AlignVCenter
                    }
                    // The icon font's arrow: the style's is an image, the one
                    // image of the screen.
                    indicator: MaterialIcon {
                        x: gymBox.width - width - 2
                        y: (gymBox.height - height) / 2
                        icon: "arrow_drop_down"
                        size: 16
                        color: Qt.rgba(1, 1, 1, 0.7)
                    }
                    // Dark like the column it opens over, right-aligned with
                    // the box and wide enough for the longest label.
                    popup: Popup {
                        x: gymBox.width - width
                        y: gymBox.height + 2
                        width: Math.max(gymBox.width, 110)
                        height: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, 300)
                        padding: 4
                        contentItem: ListView {
                            clip: true
                            // Known before any entry is made: an empty view
                            // makes none.
                            implicitHeight: count * 28
                            // The box's own list of choices; the box's keys
                            // move `highlightedIndex` and choose with Return.
                            // (`section` here would be the view's own.)
                            model: gymBox.model
                            currentIndex: gymBox.highlightedIndex
                            highlightMoveDuration: 0
                            ScrollIndicator.vertical: ScrollIndicator {
                            }
                            delegate: GymChoiceEntry {
                                box: gymBox
                            }
                        }
                        background: Rectangle {
                            objectName: "gymChoiceList"
                            radius: 8
                            color: Colors.sectionNavy
                            border.color: Qt.rgba(1, 1, 1, 0.1)
                        }
                    }
                    onActivated: index => CalendarCommands.chooseGym(dayLine.line, gymBox.valueAt(index))
                }
            }
        }
    }
}
