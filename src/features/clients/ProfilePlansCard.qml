pragma ComponentBehavior: Bound
import QtQuick
import Vantrel
import Vantrel.Clients

// "Plany treningowe": the client's plans, or the note that there are none.
SurfaceCard {
    id: card
    objectName: "profilePlansCard"

    property ClientProfileController controller
    signal createPlan

    implicitHeight: content.implicitHeight + 32

    Column {
        id: content
        x: 16
        y: 16
        width: card.width - 32
        spacing: 12

        Item {
            width: parent.width
            height: 40
            MaterialIcon {
                id: headerIcon
                anchors.verticalCenter: parent.verticalCenter
                icon: "fitness_center"
                size: 24
                color: Colors.green800
            }
            Text {
                textFormat: Text.PlainText
                anchors.left: headerIcon.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: "Plany treningowe"
                font.pixelSize: Type.bodyLarge
                font.bold: true
                color: Colors.grey900
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            IconTextButton {
                objectName: "headerNewPlanButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                iconName: "add"
                text: "Nowy plan"
                onClicked: card.createPlan()
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Colors.grey300
        }
        ProgressSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: card.controller.plansLoading
        }
        Text {
            objectName: "noPlans"
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !card.controller.plansLoading && plans.count === 0
            text: "Brak planów treningowych"
            color: Colors.grey400
            font.pixelSize: Type.body
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Repeater {
            id: plans
            model: card.controller.plans
            delegate: Item {
                id: planRow
                required property string name
                required property string daysText
                required property bool active
                readonly property color tone: active ? Colors.successGreen : Colors.grey400
                width: content.width
                height: 64
                // Read as one line: the plan, its days and whether it is active.
                Accessible.role: Accessible.StaticText
                Accessible.name: DisplayText.line(planRow.name) + ", " + planRow.daysText + (planRow.active ? ", Aktywny" : "")
                Rectangle {
                    id: planAvatar
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 40
                    radius: 20
                    color: Qt.rgba(planRow.tone.r, planRow.tone.g, planRow.tone.b, 0.1)
                    MaterialIcon {
                        anchors.centerIn: parent
                        icon: "event_note"
                        size: 20
                        color: planRow.tone
                    }
                }
                Column {
                    anchors.left: planAvatar.right
                    anchors.leftMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        textFormat: Text.PlainText
                        text: DisplayText.line(planRow.name)
                        font.pixelSize: Type.bodyPlus
                        color: Colors.grey900
                    }
                    Text {
                        textFormat: Text.PlainText
                        text: planRow.daysText
                        font.pixelSize: Type.label
                        color: Colors.grey600
                    }
                }
                Rectangle {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: planRow.active
                    width: activeText.implicitWidth + 16
                    height: activeText.implicitHeight + 6
                    radius: 12
                    color: Qt.rgba(Colors.successGreen.r, Colors.successGreen.g, Colors.successGreen.b, 0.1)
                    Text {
                        id: activeText
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: "Aktywny"
                        color: Colors.successGreen
                        font.bold: true
                        font.pixelSize: Type.caption
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Colors.grey200
                }
            }
        }
    }
}
