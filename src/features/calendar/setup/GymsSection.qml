pragma ComponentBehavior: Bound
import QtQuick
import Vantrel
import Vantrel.Calendar

// "Siłownie": every gym with its colour and its active box, and the button
// that adds one. A right-click on a gym, or its "…" button, offers to edit
// or remove it.
SidebarSection {
    id: section
    objectName: "gymsSection"

    signal addGym
    signal editGym(gym gym)
    signal removeGym(gym gym)

    iconName: "fitness_center"
    title: "Siłownie"
    provider: CalendarProviders.gymsProvider
    emptyText: "Brak siłowni"
    empty: section.gyms.count === 0

    headerTrailing: IconButton {
        objectName: "addGymButton"
        implicitWidth: 28
        implicitHeight: 28
        padding: 2
        iconName: "add_circle_outline"
        iconSize: 20
        iconColor: Colors.cyan500
        tooltip: "Dodaj siłownię"
        Accessible.name: "Dodaj siłownię"
        onClicked: section.addGym()
    }

    readonly property GymListModel gyms: GymListModel {
        source: CalendarProviders.gymsProvider
    }

    Repeater {
        model: section.gyms
        delegate: Item {
            id: gymLine
            required property gym gym
            required property int index
            objectName: "gymLine" + index
            width: parent ? parent.width : 0
            height: 28

            Rectangle {
                id: dot
                objectName: "gymDot" + gymLine.index
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: 12
                height: 12
                radius: 6
                color: SetupFormat.gymDotColor(gymLine.gym.color)
            }
            Text {
                textFormat: Text.PlainText
                anchors.left: dot.right
                anchors.leftMargin: 8
                anchors.right: options.left
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                text: gymLine.gym.name
                color: "white"
                font.pixelSize: Type.caption
                elide: Text.ElideRight
            }
            HoverHandler {
                id: lineHover
            }
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: (point, button) => options.openAt(gymLine, point.position.x, point.position.y)
            }
            SetupLineOptions {
                id: options
                objectName: "gymOptions" + gymLine.index
                anchors.right: activeBox.left
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                itemName: gymLine.gym.name
                shown: lineHover.hovered
                onEditChosen: section.editGym(gymLine.gym)
                onRemoveChosen: section.removeGym(gymLine.gym)
            }
            SidebarCheckBox {
                id: activeBox
                objectName: "gymActive" + gymLine.index
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                checked: gymLine.gym.isActive
                // Read as the gym's name, checked while it is active.
                Accessible.name: gymLine.gym.name
                request: wanted => CalendarCommands.setGymActive(gymLine.gym.id, wanted)
            }
        }
    }
}
