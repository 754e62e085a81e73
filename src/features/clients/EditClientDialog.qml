import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel
import Vantrel.Clients

// "Edytuj klienta", in the add dialog's look: name, e-mail, phone and the
// coach's notes. A client from the backend keeps the name, e-mail and phone
// its app gave (shown read only); its notes stay editable until the client
// writes a note of their own. Saving writes only these columns.
ThemedDialog {
    id: dialog

    property client clientRow
    // Opened from the empty notes card: the keys start in the notes.
    property bool focusNotes: false
    readonly property EditClientController controller: controller
    readonly property color muted: dialog.dark ? Qt.rgba(1, 1, 1, 0.7) : Colors.grey600

    // The client as stored after saving.
    signal saved(client row)

    title: "Edytuj klienta"
    anchors.centerIn: Overlay.overlay
    width: 420
    padding: 24
    errorText: controller.error
    defaultButton: saveButton

    EditClientController {
        id: controller
        client: dialog.clientRow
        onSaved: row => {
            dialog.saved(row);
            dialog.close();
        }
    }

    // The keys start in the first field the coach may change.
    onOpened: {
        if (dialog.focusNotes || controller.synced)
            notesField.forceActiveFocus(Qt.TabFocusReason);
        else
            fields.firstField.forceActiveFocus(Qt.TabFocusReason);
    }

    ColumnLayout {
        // Named for tests: a dialog is not an item, its content is.
        objectName: "editClientDialog"
        width: parent.width
        spacing: 16

        Rectangle {
            objectName: "syncedDataNote"
            Layout.fillWidth: true
            visible: controller.synced
            implicitHeight: syncedText.implicitHeight + 20
            radius: 8
            color: Qt.rgba(Colors.infoBlue.r, Colors.infoBlue.g, Colors.infoBlue.b, 0.1)
            MaterialIcon {
                id: lockIcon
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                icon: "lock"
                size: 20
                color: Colors.infoBlue
            }
            Text {
                id: syncedText
                textFormat: Text.PlainText
                anchors.left: lockIcon.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: "Dane z aplikacji klienta — zmienia je klient"
                color: dialog.muted
                font.pixelSize: Type.caption
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        ClientFormFields {
            id: fields
            Layout.fillWidth: true
            showPhone: true
            readOnly: controller.synced
            name: controller.name
            email: controller.email
            phone: controller.phone
            onNameChanged: controller.name = name
            onEmailChanged: controller.email = email
            onPhoneChanged: controller.phone = phone
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                textFormat: Text.PlainText
                text: "Notatki"
                color: notesField.activeFocus ? dialog.theme.inputFocusedBorder : dialog.muted
                font.pixelSize: Type.caption
                Accessible.ignored: true
            }
            ScrollView {
                id: notesScroll
                Layout.fillWidth: true
                Layout.preferredHeight: 112
                ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
                Component.onCompleted: {
                    notesScroll.ScrollBar.horizontal.Accessible.ignored = true;
                    notesScroll.ScrollBar.vertical.Accessible.name = "Przewijanie notatek";
                }
                TextArea {
                    id: notesField
                    objectName: "notesField"
                    textFormat: TextEdit.PlainText
                    text: controller.notes
                    onTextChanged: controller.notes = text
                    wrapMode: TextEdit.Wrap
                    selectByMouse: true
                    placeholderText: "Notatki o kliencie"
                    placeholderTextColor: dialog.muted
                    color: dialog.theme.onSurface
                    font.pixelSize: Type.body
                    topPadding: 12
                    bottomPadding: 12
                    leftPadding: 12
                    rightPadding: 12
                    Accessible.name: "Notatki"
                    ControlAccess.exposed: true
                    // The notes take line breaks but no tabs: Tab and Shift+Tab
                    // go on to the next or previous control (Shift may come
                    // with Tab itself rather than as Backtab).
                    Keys.onTabPressed: event => {
                        const back = (event.modifiers & Qt.ShiftModifier) !== 0;
                        notesField.nextItemInFocusChain(!back).forceActiveFocus(back ? Qt.BacktabFocusReason : Qt.TabFocusReason);
                    }
                    Keys.onBacktabPressed: notesField.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                    background: Rectangle {
                        radius: dialog.theme.inputRadius
                        color: dialog.theme.inputFill
                        border.width: notesField.activeFocus ? dialog.theme.inputFocusedBorderWidth : 1
                        border.color: notesField.activeFocus ? dialog.theme.inputFocusedBorder : dialog.theme.inputEnabledBorder.a > 0 ? dialog.theme.inputEnabledBorder : Colors.grey500
                    }
                }
            }
            Text {
                objectName: "notesSyncNote"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                visible: controller.synced
                text: "Notatka, którą klient wpisze w aplikacji, zastąpi tę przy następnej synchronizacji."
                color: dialog.muted
                font.pixelSize: Type.small
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        DialogErrorText {
            objectName: "editClientError"
            Layout.fillWidth: true
            text: dialog.errorText
        }
    }

    footer: DialogButtons {
        TextButton {
            objectName: "cancelEditButton"
            text: "Anuluj"
            flat: true
            onClicked: dialog.close()
        }
        TextButton {
            id: saveButton
            objectName: "saveClientButton"
            text: "Zapisz"
            highlighted: true
            enabled: !dialog.actionGate.busy
            onClicked: dialog.actionGate.run(() => controller.save())
        }
    }
}
