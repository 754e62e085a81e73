import QtQuick
import QtQuick.Layouts
import Vantrel

// The client's own data as the add and edit dialogs ask for it: the name and
// the e-mail, and in the edit dialog the phone. Read only where the client's
// app owns them (the next sync writes them again).
ColumnLayout {
    id: fields

    property alias name: nameField.text
    property alias email: emailField.text
    property alias phone: phoneField.text
    property bool showPhone: false
    property bool readOnly: false
    readonly property Item firstField: nameField

    spacing: 16

    OutlinedTextField {
        id: nameField
        objectName: "nameField"
        Layout.fillWidth: true
        label: "Imię i nazwisko"
        iconName: "person"
        readOnly: fields.readOnly
        color: fields.readOnly ? nameField.muted : nameField.theme.onSurface
        Accessible.description: fields.readOnly ? "Tylko do odczytu" : ""
    }
    OutlinedTextField {
        id: emailField
        objectName: "emailField"
        Layout.fillWidth: true
        label: "Email"
        iconName: "email"
        inputMethodHints: Qt.ImhEmailCharactersOnly
        readOnly: fields.readOnly
        color: fields.readOnly ? emailField.muted : emailField.theme.onSurface
        Accessible.description: fields.readOnly ? "Tylko do odczytu" : ""
    }
    OutlinedTextField {
        id: phoneField
        objectName: "phoneField"
        Layout.fillWidth: true
        visible: fields.showPhone
        label: "Telefon"
        iconName: "phone"
        inputMethodHints: Qt.ImhDialableCharactersOnly
        readOnly: fields.readOnly
        color: fields.readOnly ? phoneField.muted : phoneField.theme.onSurface
        Accessible.description: fields.readOnly ? "Tylko do odczytu" : ""
    }
}
