import QtQuick
import QtQuick.Layouts
import Vantrel
import Vantrel.Clients

// Invitation, questionnaire and activity in three columns.
SurfaceCard {
    id: card
    objectName: "profileStatusCard"

    property ClientProfileController controller

    implicitHeight: 104

    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 0
        ProfileStatusItem {
            objectName: "invitationStatus"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            caption: "Zaproszenie"
            look: card.controller.invitationStatus
        }
        Rectangle {
            implicitWidth: 1
            implicitHeight: 40
            color: Qt.rgba(Colors.grey400.r, Colors.grey400.g, Colors.grey400.b, 0.3)
        }
        ProfileStatusItem {
            objectName: "questionnaireStatus"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            caption: "Ankieta"
            look: card.controller.questionnaireStatus
        }
        Rectangle {
            implicitWidth: 1
            implicitHeight: 40
            color: Qt.rgba(Colors.grey400.r, Colors.grey400.g, Colors.grey400.b, 0.3)
        }
        ProfileStatusItem {
            objectName: "activityStatus"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            caption: "Status"
            look: card.controller.activityStatus
        }
    }
}
