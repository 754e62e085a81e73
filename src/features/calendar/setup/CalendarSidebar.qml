pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Vantrel

// The calendar's left column: the small month calendar over the set-up (work
// schedule, gyms, slot types). Each dialog is made afresh for its opening and
// gone when it closes, so a dismissed one leaves nothing behind.
Rectangle {
    id: sidebar
    objectName: "calendarSidebar"

    function openDialog(component: Component, properties: var) {
        DialogOpener.open(openGate, component, sidebar, properties);
    }

    // One set-up dialog at a time.
    CommandGate {
        id: openGate
    }

    width: 300
    color: Colors.panelNavy

    // What has the keys stays in sight: Tab past the column's edge scrolls it.
    readonly property Item _keysItem: sidebar.Window.activeFocusItem
    on_KeysItemChanged: scroll.contentY = ScrollIntoView.contentYFor(scroll, sidebar._keysItem, 16)

    Flickable {
        id: scroll
        objectName: "calendarSidebarScroll"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: VerticalScrollBar {}

        Column {
            id: column
            x: 10
            y: 16
            width: parent.width - 20
            spacing: 24

            MiniMonthlyCalendar {
                anchors.horizontalCenter: parent.horizontalCenter
            }
            WorkScheduleSection {
                onEditHours: line => sidebar.openDialog(workHoursDialog, {
                        "line": line
                    })
            }
            GymsSection {
                onAddGym: sidebar.openDialog(addGymDialog, {})
                onEditGym: gym => sidebar.openDialog(addGymDialog, {
                        "editing": true,
                        "gym": gym
                    })
                onRemoveGym: gym => removalFlow.askGym(gym)
            }
            SlotTypesSection {
                onEditSlotType: slotType => sidebar.openDialog(slotTypeDialog, {
                        "slotType": slotType
                    })
                onAddSlotType: sidebar.openDialog(slotTypeDialog, {
                        "adding": true
                    })
                onRemoveSlotType: slotType => removalFlow.askSlotType(slotType)
            }
        }
    }

    SetupRemovalFlow {
        id: removalFlow
    }

    Component {
        id: workHoursDialog
        EditWorkHoursDialog {
        }
    }
    Component {
        id: addGymDialog
        AddGymDialog {
        }
    }
    Component {
        id: slotTypeDialog
        EditSlotTypeDialog {
        }
    }
}
