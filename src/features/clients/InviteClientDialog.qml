pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel
import Vantrel.Clients

// "Zaproś klienta": the client's invitation code, made and stored locally,
// to copy and pass on by hand. Return closes it, as "Zamknij" does.
ThemedDialog {
    id: dialog

    property client clientRow
    // The code the dialog starts from (the page's latest).
    property string startCode
    readonly property InviteClientController controller: controller
    signal codeGenerated(string code)

    anchors.centerIn: Overlay.overlay
    width: 408
    padding: 24

    title: "Zaproś klienta"
    titleIcon: "send"
    titleIconColor: Colors.primaryBlue
    titleSpacing: 8
    titleSize: Type.titleMedium
    titleWeight: Font.Normal
    // Its title sits in the middle of the title band, as it always has.
    titleTopPadding: 12
    titleBottomPadding: 12

    InviteClientController {
        id: controller
        clientId: dialog.clientRow.id
        code: dialog.startCode
        onGenerated: code => dialog.codeGenerated(code)
    }
    CommandGate {
        id: codeGate
    }

    ColumnLayout {
        // Named for tests: a dialog is not an item, its content is.
        objectName: "inviteClientDialog"
        width: parent.width
        spacing: 16

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 72
            radius: 12
            color: Colors.grey50
            Rectangle {
                id: avatar
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 48
                height: 48
                radius: 24
                color: Qt.rgba(Colors.primaryBlue.r, Colors.primaryBlue.g, Colors.primaryBlue.b, 0.1)
                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: DisplayText.initial(dialog.clientRow.name)
                    color: Colors.primaryBlue
                    font.bold: true
                    font.pixelSize: Type.title
                }
            }
            Column {
                anchors.left: avatar.right
                anchors.leftMargin: 12
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    text: DisplayText.line(dialog.clientRow.name)
                    font.bold: true
                    font.pixelSize: Type.bodyPlus
                    elide: Text.ElideRight
                    color: dialog.theme.onSurface
                }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    text: DisplayText.line(dialog.clientRow.email)
                    font.pixelSize: Type.caption
                    color: Colors.grey600
                    elide: Text.ElideRight
                }
            }
        }

        Rectangle {
            objectName: "noInviteCode"
            Layout.fillWidth: true
            visible: controller.code.length === 0
            implicitHeight: noCodeColumn.implicitHeight + 32
            radius: 12
            color: Colors.grey50
            Column {
                id: noCodeColumn
                anchors.centerIn: parent
                spacing: 12
                MaterialIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: "vpn_key"
                    size: 48
                    color: Colors.grey400
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Wygeneruj kod zaproszenia"
                    color: Colors.grey600
                    font.pixelSize: Type.body
                }
                TextButton {
                    objectName: "generateInviteButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    highlighted: true
                    Material.accent: Colors.primaryBlue
                    enabled: !controller.generating
                    text: controller.generating ? "Generowanie..." : "Generuj kod"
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
                                icon: "refresh"
                                size: 20
                                color: "white"
                            }
                            ProgressSpinner {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: controller.generating
                                size: 16
                                strokeWidth: 2
                                color: "white"
                            }
                            Text {
                                textFormat: Text.PlainText
                                anchors.verticalCenter: parent.verticalCenter
                                text: controller.generating ? "Generowanie..." : "Generuj kod"
                                color: "white"
                                font.pixelSize: Type.body
                                font.weight: FontWeights.medium
                            }
                        }
                    }
                }
            }
        }

        Text {
            textFormat: Text.PlainText
            visible: controller.code.length > 0
            text: "Kod zaproszenia"
            color: Colors.grey600
            font.pixelSize: Type.caption
        }
        Rectangle {
            objectName: "inviteCodeBox"
            Layout.fillWidth: true
            visible: controller.code.length > 0
            implicitHeight: 72
            radius: 12
            color: Qt.rgba(Colors.primaryBlue.r, Colors.primaryBlue.g, Colors.primaryBlue.b, 0.1)
            border.color: Qt.rgba(Colors.primaryBlue.r, Colors.primaryBlue.g, Colors.primaryBlue.b, 0.3)
            Row {
                objectName: "inviteCodeCharacters"
                anchors.centerIn: parent
                Repeater {
                    model: controller.characters
                    delegate: Text {
                        textFormat: Text.PlainText
                        required property string modelData
                        required property int index
                        // Two groups of three: a wider gap after the third.
                        rightPadding: index === controller.groupSize - 1 ? 16 : 0
                        text: modelData
                        font.family: "monospace"
                        font.pixelSize: Type.headline
                        font.bold: true
                        font.letterSpacing: 2
                        color: Colors.primaryBlue
                    }
                }
            }
        }
        OutlinedIconButton {
            objectName: "copyInviteButton"
            Layout.alignment: Qt.AlignHCenter
            visible: controller.code.length > 0
            iconName: controller.copied ? "check" : "content_copy"
            tint: controller.copied ? Colors.successGreen : Colors.primaryBlue
            text: controller.copied ? "Skopiowano!" : "Kopiuj kod"
            onClicked: controller.copyCode()
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: infoText.implicitHeight + 24
            radius: 8
            color: Qt.rgba(Colors.infoBlue.r, Colors.infoBlue.g, Colors.infoBlue.b, 0.1)
            MaterialIcon {
                id: infoIcon
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.top: parent.top
                anchors.topMargin: 12
                icon: "info"
                size: 20
                color: Colors.infoBlue
            }
            Text {
                id: infoText
                textFormat: Text.PlainText
                anchors.left: infoIcon.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: "Przekaż ten kod klientowi. Klient wpisze go w aplikacji mobilnej, aby połączyć się z Twoim kontem."
                wrapMode: Text.Wrap
                color: Colors.grey600
                font.pixelSize: Type.caption
            }
        }

        TextButton {
            objectName: "regenerateInviteButton"
            Layout.alignment: Qt.AlignHCenter
            visible: controller.code.length > 0
            enabled: !controller.generating
            flat: true
            Material.foreground: Colors.grey600
            text: "Wygeneruj nowy kod"
            onClicked: codeGate.run(() => controller.generateCode())
        }
    }

    footer: DialogButtons {
        TextButton {
            objectName: "sendEmailButton"
            visible: controller.code.length > 0
            flat: true
            text: "Wyślij mailem"
            icon.width: 0
            onClicked: MessageBar.note("Wysyłanie emaila (TODO)")
            contentItem: Item {
                implicitWidth: children[0].implicitWidth
                implicitHeight: children[0].implicitHeight
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "email"
                        size: 18
                        color: Colors.primaryBlue
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Wyślij mailem"
                        color: Colors.primaryBlue
                        font.pixelSize: Type.body
                        font.weight: FontWeights.medium
                    }
                }
            }
        }
        TextButton {
            objectName: "closeInviteButton"
            flat: true
            text: "Zamknij"
            onClicked: dialog.close()
        }
    }
}
