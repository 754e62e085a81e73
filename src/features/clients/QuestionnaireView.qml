pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.Clients

// A filled questionnaire as readable text: compact (four chips and the goal)
// or expanded (every section). Everything shown comes from the C++ view model.
Column {
    id: view

    property var questionnaire
    property bool expanded: false
    signal closeRequested

    readonly property QuestionnaireViewModel viewModel: questionnaireModel

    spacing: 16

    QuestionnaireViewModel {
        id: questionnaireModel
        questionnaire: view.questionnaire
    }

    // --- compact ---------------------------------------------------------------
    Row {
        objectName: "infoChips"
        visible: !view.expanded
        width: parent.width
        spacing: 12
        QuestionnaireInfoChip {
            width: (view.width - 36) / 4
            icon: "cake"
            label: "Wiek"
            value: questionnaireModel.ageText
        }
        QuestionnaireInfoChip {
            width: (view.width - 36) / 4
            icon: questionnaireModel.male ? "male" : "female"
            label: "Płeć"
            value: questionnaireModel.genderText
        }
        QuestionnaireInfoChip {
            width: (view.width - 36) / 4
            icon: "height"
            label: "Wzrost"
            value: questionnaireModel.heightText
        }
        QuestionnaireInfoChip {
            width: (view.width - 36) / 4
            icon: "monitor_weight"
            label: "Waga"
            value: questionnaireModel.weightText
        }
    }
    Rectangle {
        objectName: "goalBox"
        visible: !view.expanded && questionnaireModel.hasGoal
        width: parent.width
        height: 48
        radius: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: "Cel: " + questionnaireModel.goalText
        color: Qt.rgba(Colors.primaryBlue.r, Colors.primaryBlue.g, Colors.primaryBlue.b, 0.1)
        Row {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                icon: "track_changes"
                size: 20
                color: Colors.primaryBlue
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: "Cel: "
                color: Colors.grey600
                font.pixelSize: Type.body
            }
            Text {
                objectName: "goalText"
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: questionnaireModel.goalText
                font.bold: true
                font.pixelSize: Type.body
                color: Colors.grey900
            }
        }
    }

    // --- expanded --------------------------------------------------------------
    Rectangle {
        visible: view.expanded
        anchors.horizontalCenter: parent.horizontalCenter
        width: 40
        height: 4
        radius: 2
        color: Colors.grey400
    }
    Text {
        textFormat: Text.PlainText
        visible: view.expanded
        text: "Pełna ankieta"
        font.pixelSize: Type.titleMedium
        font.bold: true
        color: Colors.grey900
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        objectName: "completedText"
        textFormat: Text.PlainText
        visible: view.expanded && questionnaireModel.completedText.length > 0
        text: questionnaireModel.completedText
        color: Colors.grey600
        font.pixelSize: Type.body
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Repeater {
        model: view.expanded ? view.viewModel.sections : null
        delegate: QuestionnaireSection {
            width: view.width
        }
    }
    Item {
        visible: view.expanded
        width: 1
        height: 8
    }
    Button {
        id: closeButton
        objectName: "closeQuestionnaireButton"
        visible: view.expanded
        width: parent.width
        highlighted: true
        Material.accent: Colors.primaryBlue
        text: "ZAMKNIJ"
        onClicked: view.closeRequested()
        Accessible.name: text
        ControlAccess.exposed: true
        Keys.onReturnPressed: closeButton.accessiblePressAction()
        Keys.onEnterPressed: closeButton.accessiblePressAction()
        // A screen reader's press: the style's buttons do not act on it in Qt 6.4.
        function accessiblePressAction() {
            if (closeButton.enabled)
                closeButton.clicked();
        }
        FocusRing {
            target: closeButton.background
            shown: closeButton.visualFocus
            dark: false
            cornerRadius: 4
            outset: 3
        }
    }
}
