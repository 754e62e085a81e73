pragma ComponentBehavior: Bound
import QtQuick
import Vantrel
import Vantrel.Calendar

// "Typy treningów": each slot type with its length and break; a line opens
// its editor, a right-click or its "…" button offers to edit or remove it,
// and "Dodaj typ" under them adds one.
SidebarSection {
    id: section
    objectName: "slotTypesSection"

    signal editSlotType(slotType slotType)
    signal removeSlotType(slotType slotType)
    signal addSlotType

    iconName: "access_time"
    title: "Typy treningów"
    provider: CalendarProviders.slotTypesProvider
    emptyText: "Brak typów"
    empty: section.slotTypes.count === 0

    readonly property SlotTypeListModel slotTypes: SlotTypeListModel {
        source: CalendarProviders.slotTypesProvider
    }

    Column {
        width: parent ? parent.width : 0
        spacing: 12

        Repeater {
            model: section.slotTypes
            delegate: Rectangle {
                id: slotLine
                required property slotType slotType
                required property int index
                objectName: "slotTypeLine" + index
                width: parent ? parent.width : 0
                height: 48
                radius: 8
                color: Qt.rgba(1, 1, 1, 0.05)

                MaterialIcon {
                    id: slotIcon
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "fitness_center"
                    size: 18
                    color: Colors.cyan500
                }
                Column {
                    anchors.left: slotIcon.right
                    anchors.leftMargin: 10
                    anchors.right: editIcon.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        textFormat: Text.PlainText
                        width: parent.width
                        text: slotLine.slotType.name
                        color: "white"
                        font.pixelSize: Type.caption
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "slotTypeText" + slotLine.index
                        textFormat: Text.PlainText
                        width: parent.width
                        text: SetupFormat.slotTypeLine(slotLine.slotType)
                        color: Qt.rgba(1, 1, 1, 0.54)
                        font.pixelSize: Type.tiny
                    }
                }
                MaterialIcon {
                    id: editIcon
                    anchors.right: options.left
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "edit"
                    size: 16
                    color: Qt.rgba(1, 1, 1, 0.54)
                }
                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
                KeyButtonArea {
                    objectName: "slotTypeButton" + slotLine.index
                    name: slotLine.slotType.name + ", " + SetupFormat.slotTypeLine(slotLine.slotType)
                    ringRadius: slotLine.radius
                    onActivated: section.editSlotType(slotLine.slotType)
                }
                HoverHandler {
                    id: lineHover
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: (point, button) => options.openAt(slotLine, point.position.x, point.position.y)
                }
                // After the line's own button, so that it lies over it.
                SetupLineOptions {
                    id: options
                    objectName: "slotTypeOptions" + slotLine.index
                    anchors.right: parent.right
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    itemName: slotLine.slotType.name
                    shown: lineHover.hovered
                    onEditChosen: section.editSlotType(slotLine.slotType)
                    onRemoveChosen: section.removeSlotType(slotLine.slotType)
                }
            }
        }
    }

    footer: AddLineButton {
        objectName: "addSlotTypeButton"
        text: "Dodaj typ"
        onClicked: section.addSlotType()
    }
}
