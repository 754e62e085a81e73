pragma ComponentBehavior: Bound
import QtQuick
import Vantrel
import Vantrel.Calendar

// "Miesiąc" / "Tydzień": which view the calendar shows. The choice is kept
// in weekViewShownProvider for the run.
Rectangle {
    id: viewSwitch
    objectName: "calendarViewSwitch"

    readonly property bool weekShown: CalendarProviders.weekViewShownProvider.value

    implicitWidth: segments.implicitWidth + 4
    implicitHeight: 32
    radius: height / 2
    color: Qt.rgba(1, 1, 1, 0.06)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.12)

    Row {
        id: segments
        anchors.centerIn: parent
        spacing: 0

        Repeater {
            model: [
                {
                    "name": "monthViewButton",
                    "label": "Miesiąc",
                    "week": false
                },
                {
                    "name": "weekViewButton",
                    "label": "Tydzień",
                    "week": true
                }
            ]
            delegate: Rectangle {
                id: segment
                required property var modelData
                readonly property bool selected: segment.modelData.week === viewSwitch.weekShown

                objectName: segment.modelData.name
                width: label.implicitWidth + 28
                height: viewSwitch.height - 4
                radius: height / 2
                color: segment.selected ? Colors.tint(Colors.cyan500, 0.2) : (hover.hovered ? Qt.rgba(1, 1, 1, 0.06) : "transparent")

                Text {
                    id: label
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: segment.modelData.label
                    color: segment.selected ? Colors.cyan500 : Qt.rgba(1, 1, 1, 0.7)
                    font.pixelSize: Type.label
                    font.weight: segment.selected ? FontWeights.demiBold : Font.Normal
                }
                HoverHandler {
                    id: hover
                    cursorShape: Qt.PointingHandCursor
                }
                KeyButtonArea {
                    name: segment.modelData.label
                    ringRadius: segment.radius
                    ringColor: Colors.cyan500
                    onActivated: CalendarProviders.weekViewShownProvider.value = segment.modelData.week
                }
            }
        }
    }
}
