pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel
import Vantrel.Settings

// Collects a new custom field. `submitted` carries the result map; closing
// any other way reports nothing.
EditorDialog {
    id: dialog
    objectName: "addFieldDialog"
    // The editor's sections (roles key and title), in display order.
    required property var sections
    property string section: "goals"
    property string fieldType: "text"
    // Shown only after "Dodaj" was pressed.
    property string labelError
    property string optionsError
    readonly property bool choiceType: FieldCatalog.isChoiceType(dialog.fieldType)

    signal submitted(var result)

    function _submit() {
        dialog.labelError = FieldForms.labelError(labelField.text);
        dialog.optionsError = FieldForms.optionsError(dialog.fieldType, optionsField.text);
        if (dialog.labelError !== "" || dialog.optionsError !== "")
            return;
        dialog.submitted(FieldForms._submit(dialog.section, labelField.text, dialog.fieldType,
                                            optionsField.text, requiredRow.checked));
        dialog.close();
    }

    title: "Dodaj nowe pole"
    titleIcon: "add_circle"
    actionText: "Dodaj"
    actionIcon: "add"
    onActionTriggered: dialog._submit()

    FormCaption {
        id: sectionCaption
        text: "Sekcja"
    }
    ComboBox {
        id: sectionCombo
        objectName: "sectionCombo"
        Accessible.name: sectionCaption.text
        Layout.fillWidth: true
        model: dialog.sections
        textRole: "title"
        valueRole: "key"
        // The style's entries draw rich text; a title may be a stored key.
        delegate: MenuItem {
            id: choice
            required property int index
            required property string title
            width: ListView.view ? ListView.view.width : implicitWidth
            text: choice.title
            Material.foreground: sectionCombo.currentIndex === choice.index ? sectionCombo.Material.accent : sectionCombo.Material.foreground
            highlighted: sectionCombo.highlightedIndex === choice.index
            hoverEnabled: sectionCombo.hoverEnabled
            contentItem: Text {
                textFormat: Text.PlainText
                text: choice.text
                font: choice.font
                color: choice.Material.foreground
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
        }
        Component.onCompleted: currentIndex = indexOfValue(dialog.section)
        onActivated: dialog.section = currentValue
    }

    FormCaption {
        id: labelCaption
        Layout.topMargin: 8
        text: "Etykieta"
    }
    EditorTextField {
        id: labelField
        name: labelCaption.text
        onAccepted: dialog.pressDefault()
        objectName: "labelField"
        Layout.fillWidth: true
        placeholderText: "Np. Ulubiony sport"
        errorText: dialog.labelError
    }

    FormCaption {
        Layout.topMargin: 8
        text: "Typ pola"
    }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: FieldCatalog.fieldTypes
            delegate: Rectangle {
                id: tile
                required property string type
                required property string name
                required property string icon
                readonly property bool selected: dialog.fieldType === tile.type
                objectName: "typeTile_" + tile.type
                width: tileRow.implicitWidth + 24
                height: 40
                radius: 8
                color: tile.selected ? Colors.tint(Colors.primaryBlue, 0.1) : Colors.grey50
                border.width: tile.selected ? 2 : 0
                border.color: Colors.primaryBlue
                Row {
                    id: tileRow
                    anchors.centerIn: parent
                    spacing: 6
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: tile.icon
                        size: 16
                        color: tile.selected ? Colors.primaryBlue : Colors.grey600
                    }
                    Label {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: tile.name
                        font.pixelSize: Type.label
                        font.bold: tile.selected
                        color: tile.selected ? Colors.primaryBlue : Colors.grey900
                    }
                }
                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
                // One of the types: a radio button by the type's name.
                KeyButtonArea {
                    readonly property bool checked: tile.selected
                    objectName: "typeTileKeys_" + tile.type
                    name: tile.name
                    dark: false
                    ringRadius: tile.radius
                    Accessible.role: Accessible.RadioButton
                    Accessible.checkable: true
                    Accessible.checked: tile.selected
                    onActivated: dialog.fieldType = tile.type
                }
            }
        }
    }

    // Kept while another type is chosen, but used only for choice types.
    FormCaption {
        id: optionsCaption
        Layout.topMargin: 8
        visible: dialog.choiceType
        text: "Opcje (po jednej w linii)"
    }
    EditorTextField {
        id: optionsField
        name: optionsCaption.text
        objectName: "optionsField"
        Layout.fillWidth: true
        visible: dialog.choiceType
        lines: 4
        placeholderText: "Piłka nożna\nKoszykówka\nSiatkówka\nInne"
        errorText: dialog.optionsError
    }

    RequiredSwitchRow {
        id: requiredRow
        objectName: "requiredRow"
        Layout.fillWidth: true
        Layout.topMargin: 8
        subtitle: "Klient musi wypełnić to pole"
    }
}
