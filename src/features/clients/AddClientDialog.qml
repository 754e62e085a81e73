import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel
import Vantrel.Clients

// "Dodaj klienta": name, e-mail, and optionally a pairing code from the
// backend. Validates nothing; the store refuses what it must. Return adds
// the client as "Dodaj klienta" does.
ThemedDialog {
    id: dialog

    readonly property AddClientController controller: controller
    readonly property color muted: dialog.dark ? Qt.rgba(1, 1, 1, 0.7) : Colors.grey600

    title: "Dodaj klienta"
    anchors.centerIn: Overlay.overlay
    width: 420
    padding: 24
    errorText: controller.error
    defaultButton: addButton

    AddClientController {
        id: controller
        onAdded: dialog.close()
    }
    CommandGate {
        id: codeGate
    }

    ColumnLayout {
        // Named for tests: a dialog is not an item, its content is.
        objectName: "addClientDialog"
        width: parent.width
        spacing: 16

        ClientFormFields {
            Layout.fillWidth: true
            onNameChanged: controller.name = name
            onEmailChanged: controller.email = email
        }
        TextButton {
            id: generateButton
            objectName: "generateCodeButton"
            text: "Wygeneruj kod parowania"
            Layout.fillWidth: true
            implicitHeight: 48
            enabled: !controller.generating
            highlighted: true
            Material.accent: Colors.primaryBlue
            onClicked: codeGate.run(() => controller.generateCode())
            contentItem: Item {
                implicitWidth: children[0].implicitWidth
                implicitHeight: children[0].implicitHeight
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !controller.generating
                        icon: "vpn_key"
                        size: 20
                        color: "white"
                    }
                    ProgressSpinner {
                        objectName: "generatingSpinner"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: controller.generating
                        size: 20
                        strokeWidth: 2
                        color: "white"
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: generateButton.text
                        color: "white"
                        font.pixelSize: Type.body
                        font.weight: FontWeights.medium
                    }
                }
            }
        }
        DialogErrorText {
            objectName: "addClientError"
            Layout.fillWidth: true
            text: dialog.errorText
        }
        Rectangle {
            objectName: "pairingCodeBox"
            Layout.fillWidth: true
            visible: controller.pairingCode.length > 0
            implicitHeight: codeColumn.implicitHeight + 32
            radius: 12
            color: Qt.rgba(Colors.successGreen.r, Colors.successGreen.g, Colors.successGreen.b, 0.1)
            border.color: Colors.successGreen

            Column {
                id: codeColumn
                anchors.centerIn: parent
                spacing: 8
                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "KOD PAROWANIA"
                    color: Colors.green700
                    font.pixelSize: Type.caption
                    font.bold: true
                }
                Text {
                    objectName: "pairingCode"
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: controller.pairingCode
                    font.family: "monospace"
                    font.pixelSize: Type.displaySmall
                    font.bold: true
                    font.letterSpacing: 8
                    color: dialog.theme.onSurface
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Ważny przez 24 godziny"
                    color: dialog.muted
                    font.pixelSize: Type.small
                }
                OutlinedIconButton {
                    objectName: "copyPairingCodeButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    iconName: "content_copy"
                    tint: Colors.green700
                    text: "Kopiuj kod"
                    onClicked: controller.copyCode()
                }
            }
        }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            visible: controller.pairingCode.length > 0
            horizontalAlignment: Text.AlignHCenter
            text: "Przekaż ten kod klientowi (SMS, osobiście, etc.)"
            color: dialog.muted
            font.pixelSize: Type.small
        }
    }

    footer: DialogButtons {
        TextButton {
            objectName: "cancelAddButton"
            text: "Anuluj"
            flat: true
            onClicked: dialog.close()
        }
        TextButton {
            id: addButton
            objectName: "confirmAddButton"
            text: "Dodaj klienta"
            highlighted: true
            enabled: !dialog.actionGate.busy
            onClicked: dialog.actionGate.run(() => controller.add())
        }
    }
}
