import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel
import Vantrel.Settings

// The editor's private dialog for one field: label, required flag and, for
// choice fields, the raw options JSON. Nothing is validated here.
EditorDialog {
    id: dialog
    objectName: "_EditFieldDialog"
    required property var field
    property bool _isRequired: dialog.field.isRequired
    readonly property bool choiceType: FieldCatalog.isChoiceType(dialog.field.fieldType)

    signal submitted(var result)

    title: "Edytuj pole"
    actionText: "Zapisz"
    onActionTriggered: {
        dialog.submitted(FieldForms.editResult(dialog.field.fieldType, _labelController.text,
                                               dialog._isRequired, _optionsController.text));
        dialog.close();
    }

    FormCaption {
        id: labelCaption
        text: "Etykieta"
    }
    EditorTextField {
        id: _labelController
        name: labelCaption.text
        onAccepted: dialog.pressDefault()
        objectName: "labelField"
        Layout.fillWidth: true
        placeholderText: "Nazwa wyświetlana klientowi"
        text: dialog.field.label
    }

    RowLayout {
        Layout.topMargin: 8
        spacing: 8
        Label {
            textFormat: Text.PlainText
            text: "Typ: "
            color: Colors.grey600
            font.pixelSize: Type.body
        }
        Rectangle {
            objectName: "typeChip"
            readonly property string text: chipLabel.text
            implicitWidth: chipLabel.implicitWidth + 24
            implicitHeight: 32
            radius: 8
            color: Colors.grey50
            border.color: Colors.grey300
            Label {
                id: chipLabel
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: FieldCatalog._getFieldTypeName(dialog.field.fieldType)
                color: Colors.grey900
                font.pixelSize: Type.label
            }
        }
    }

    RequiredSwitchRow {
        objectName: "requiredRow"
        Layout.fillWidth: true
        Layout.topMargin: 8
        checked: dialog._isRequired
        onCheckedChanged: dialog._isRequired = checked
    }

    FormCaption {
        id: optionsCaption
        Layout.topMargin: 8
        visible: dialog.choiceType
        text: "Opcje (JSON)"
    }
    EditorTextField {
        id: _optionsController
        name: optionsCaption.text
        objectName: "optionsField"
        Layout.fillWidth: true
        visible: dialog.choiceType
        lines: 3
        placeholderText: '["opcja1", "opcja2", "opcja3"]'
        text: dialog.field.options ?? ""
    }
}
