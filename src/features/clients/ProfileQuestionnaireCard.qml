import QtQuick
import Vantrel
import Vantrel.Clients

// "Ankieta klienta": progress while reading, the waiting state, or the
// compact questionnaire.
SurfaceCard {
    id: card
    objectName: "profileQuestionnaireCard"

    property ClientProfileController controller
    signal showFull
    signal invite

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
                icon: "assignment"
                size: 24
                color: Colors.primaryBlue
            }
            Text {
                textFormat: Text.PlainText
                anchors.left: headerIcon.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: "Ankieta klienta"
                font.pixelSize: Type.bodyLarge
                font.bold: true
                color: Colors.grey900
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            IconTextButton {
                objectName: "showFullQuestionnaireButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: card.controller.questionnaireCompleted
                iconName: "open_in_new"
                text: "Zobacz pełną"
                onClicked: card.showFull()
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Colors.grey300
        }
        ProgressSpinner {
            objectName: "questionnaireProgress"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: card.controller.questionnaireLoading
        }
        Column {
            objectName: "questionnaireWaiting"
            width: parent.width
            visible: !card.controller.questionnaireLoading && !card.controller.questionnaireCompleted
            spacing: 12
            MaterialIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                icon: "hourglass_empty"
                size: 48
                color: Colors.grey400
            }
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Klient jeszcze nie wypełnił ankiety"
                color: Colors.grey600
                font.pixelSize: Type.body
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            OutlinedIconButton {
                objectName: "waitingInviteButton"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: card.controller.canInvite
                iconName: "send"
                text: "Wyślij zaproszenie"
                onClicked: card.invite()
            }
        }
        QuestionnaireView {
            objectName: "compactQuestionnaire"
            width: parent.width
            visible: card.controller.questionnaireCompleted
            questionnaire: card.controller.questionnaire
            expanded: false
        }
    }
}
