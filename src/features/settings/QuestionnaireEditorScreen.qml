pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel
import Vantrel.Settings

// The questionnaire template editor: the default template's fields in their
// eight sections, to hide, reorder, edit, add and delete. A page of its own,
// pushed onto the root stack in the light theme. Ctrl+Up / Ctrl+Down on a
// field move it within its section as a drag does, and the page scrolls to
// whatever the keys reach.
Page {
    id: root
    objectName: "questionnaireEditorScreen"
    // A page is a page tab to a screen reader: named by its title.
    Accessible.name: "Edytor Ankiety"

    readonly property QuestionnaireEditorController controller: controller
    readonly property AsyncValue fields: controller.fieldsProvider
    // The kept list stays on screen while a reload runs.
    readonly property string _state: root.fields.hasError ? "error"
                                   : root.fields.hasValue ? "list" : "loading"

    function _showAddFieldDialog() {
        controller.requestAddField();
    }
    function _editField(field) {
        const dialog = DialogOpener.open(openGate, editDialogComponent, root, {
            field: field
        }) as EditFieldDialog;
        if (dialog)
            dialog.submitted.connect(result => controller.updateField(field, result));
    }
    function _deleteField(field) {
        const dialog = DialogOpener.open(openGate, deleteDialogComponent, root, {
            message: "Czy na pewno chcesz usunąć pole \"" + field.label
                     + "\"?\nTa operacja jest nieodwracalna."
        }) as ConfirmDialog;
        if (dialog)
            dialog.answered.connect(yes => {
                if (yes)
                    controller.deleteField(field);
            });
    }
    function _openAddFieldDialog(templateId) {
        const dialog = DialogOpener.open(openGate, addDialogComponent, root, {
            sections: controller.sections
        }) as AddFieldDialog;
        if (dialog)
            dialog.submitted.connect(result => controller.addField(templateId, result));
    }
    function _moveField(card: QuestionnaireSectionCard, index: int, offset: int) {
        if (!controller._moveField(card.key, index, offset))
            return;
        card.placeRows();
        root._reveal(root._keysItem);
    }
    // The item with the keys stays in sight.
    readonly property Item _keysItem: root.Window.activeFocusItem
    on_KeysItemChanged: root._reveal(root._keysItem)
    function _reveal(item: Item) {
        list.contentY = ScrollIntoView.contentYFor(list, item, 16);
    }
    // A page already leaving pops nothing more (a second click on the way out).
    function _close() {
        if (root.StackView.view && root.StackView.status === StackView.Active)
            root.StackView.view.pop();
    }

    // One field dialog at a time; one save of the order at a time; one
    // visibility write at a time.
    CommandGate {
        id: openGate
    }
    CommandGate {
        id: saveGate
    }
    CommandGate {
        id: toggleGate
    }

    Material.theme: Material.Light
    Material.primary: Colors.primaryBlue
    Material.accent: Colors.primaryBlue
    background: Rectangle {
        color: Colors.grey100
    }

    QuestionnaireEditorController {
        id: controller
        objectName: "questionnaireEditorController"
        onMessage: text => MessageBar.note(text)
        onAddFieldDialogRequested: templateId => root._openAddFieldDialog(templateId)
    }

    header: ToolBar {
        objectName: "editorAppBar"
        implicitHeight: 56
        Material.elevation: 0
        background: Rectangle {
            color: Colors.primaryBlue
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 8
            spacing: 4

            IconButton {
                objectName: "backButton"
                implicitWidth: 48
                implicitHeight: 48
                iconName: "arrow_back"
                iconColor: "white"
                iconSize: 24
                Accessible.name: "Wstecz"
                onClicked: root._close()
            }
            Label {
                objectName: "editorTitle"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.leftMargin: 12
                text: "Edytor Ankiety"
                color: "white"
                font.pixelSize: Type.title
                font.weight: FontWeights.demiBold
            }
            AbstractButton {
                id: saveButton
                objectName: "saveButton"
                visible: controller.unsavedOrder
                implicitWidth: implicitContentWidth
                implicitHeight: 40
                hoverEnabled: true
                text: "Zapisz"
                Keys.onReturnPressed: saveButton.clicked()
                Keys.onEnterPressed: saveButton.clicked()
                // A screen reader's press; the style's buttons do not act on it.
                function accessiblePressAction() {
                    saveButton.clicked();
                }
                // Once saved it goes; its keys go on to the next button.
                onVisibleChanged: {
                    if (!saveButton.visible && saveButton.activeFocus)
                        addFieldButton.forceActiveFocus(saveButton.visualFocus ? Qt.TabFocusReason
                                                                               : Qt.OtherFocusReason);
                }
                background: Rectangle {
                    radius: 20
                    color: "white"
                    opacity: saveButton.pressed ? 0.2 : saveButton.hovered ? 0.1 : 0
                }
                contentItem: Row {
                    leftPadding: 12
                    rightPadding: 12
                    spacing: 8
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "save"
                        size: 20
                        color: "white"
                    }
                    Label {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: saveButton.text
                        color: "white"
                        font.pixelSize: Type.body
                        font.weight: FontWeights.medium
                    }
                }
                onClicked: saveGate.run(() => controller._saveChanges())

                FocusRing {
                    shown: saveButton.visualFocus
                    cornerRadius: 20
                    outset: 2
                }
            }
            IconButton {
                id: addFieldButton
                objectName: "addFieldButton"
                implicitWidth: 48
                implicitHeight: 48
                iconName: "add"
                iconColor: "white"
                iconSize: 24
                tooltip: "Dodaj pole"
                onClicked: root._showAddFieldDialog()
            }
        }
    }

    BusyIndicator {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        visible: root._state === "loading"
        running: visible
    }

    Label {
        objectName: "loadError"
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        visible: root._state === "error"
        text: DisplayText.errorLine(root.fields.error)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    Flickable {
        id: list
        objectName: "sectionList"
        anchors.fill: parent
        visible: root._state === "list"
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: VerticalScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: list.width - 32
            spacing: 16

            Rectangle {
                objectName: "infoCard"
                Layout.fillWidth: true
                implicitHeight: infoRow.implicitHeight + 32
                radius: 12
                color: Colors.tint(Colors.infoBlue, 0.1)
                RowLayout {
                    id: infoRow
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 12
                    MaterialIcon {
                        icon: "info"
                        color: Colors.infoBlue
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: "Dostosuj ankietę dla swoich klientów. Możesz edytować, ukrywać lub dodawać własne pola."
                        color: Colors.grey600
                        wrapMode: Text.Wrap
                    }
                }
            }

            Repeater {
                model: controller.sections
                delegate: QuestionnaireSectionCard {
                    id: sectionCard
                    Layout.fillWidth: true
                    onReorder: (oldIndex, newIndex) => controller._reorderField(sectionCard.key,
                                                                                oldIndex, newIndex)
                    onMoveField: (index, offset) => root._moveField(sectionCard, index, offset)
                    onEditField: field => root._editField(field)
                    onToggleField: field => toggleGate.run(() => controller._toggleVisibility(field))
                    onDeleteField: field => root._deleteField(field)
                }
            }
        }
    }

    Component {
        id: addDialogComponent
        AddFieldDialog {
        }
    }
    Component {
        id: editDialogComponent
        EditFieldDialog {
        }
    }
    Component {
        id: deleteDialogComponent
        ConfirmDialog {
            objectName: "deleteFieldDialog"
            title: "Usuń pole?"
            actionText: "Usuń"
            actionColor: Colors.errorRed
        }
    }
}
