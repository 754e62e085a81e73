pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel
import Vantrel.MainScreen

// The prompt for a newer version. Opened from the main screen's own level, so
// it carries the light theme's colours on the dialog background. Return
// starts the update as "Aktualizuj" does.
ThemedDialog {
    id: root

    property updateInfo updateInfo

    readonly property color primaryColor: Colors.primaryBlue
    readonly property string updateActionText: "Aktualizuj"
    readonly property color white80: Qt.rgba(1, 1, 1, 0.8)
    readonly property color white60: Qt.rgba(1, 1, 1, 0.6)

    dark: false
    anchors.centerIn: parent
    width: Math.min(480, parent ? parent.width - 48 : 480)
    padding: 24
    topPadding: 16
    backgroundColor: Colors.dialogNavy
    cornerRadius: 20
    // A running update cannot be walked away from: the program ends when it succeeds.
    closable: !controller.updating
    defaultButton: updateButton

    Material.primary: root.primaryColor
    Material.accent: root.primaryColor

    title: "Nowa Wersja"
    titleName: "updateTitle"
    titleIcon: "system_update"
    titleIconSize: Type.headlineSmall
    titleIconColor: root.primaryColor
    titleColor: "white"
    titleSize: Type.title
    titleWeight: FontWeights.demiBold
    titleTopPadding: 20

    UpdateDialogController {
        id: controller
        updateInfo: root.updateInfo
    }

    FontLoader {
        id: iconFont
        source: "qrc:/Vantrel/fonts/MaterialIcons-Regular.ttf"
    }

    // Return presses "Aktualizuj", so the content is made at once rather
    // than late (its id).
    // qmllint disable deferred-property-id
    contentItem: ColumnLayout {
        spacing: 16

        Label {
            objectName: "updateVersion"
            text: "Wersja" + " " + root.updateInfo.version
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: Type.subtitle
            font.bold: true
        }

        Label {
            objectName: "changelogHeading"
            textFormat: Text.PlainText
            text: "Co nowego:"
            color: root.white80
            font.weight: FontWeights.demiBold
        }

        Repeater {
            model: root.updateInfo.changelog
            delegate: RowLayout {
                required property string modelData
                objectName: "changelogLine"
                Layout.fillWidth: true
                spacing: 0
                Label {
                    textFormat: Text.PlainText
                    text: "• "
                    color: root.white60
                    Layout.alignment: Qt.AlignTop
                }
                Label {
                    objectName: "changelogText"
                    text: parent.modelData
                    // The manifest's lines are shown as written: no markup,
                    // and nothing they name is ever fetched.
                    textFormat: Text.PlainText
                    color: root.white80
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
        }

        ProgressBar {
            objectName: "updateProgress"
            visible: controller.updating
            indeterminate: controller.progress <= 0
            value: controller.progress
            Layout.fillWidth: true
        }

        Label {
            objectName: "updateStatus"
            textFormat: Text.PlainText
            visible: controller.status !== ""
            text: controller.status
            color: root.white60
            font.pixelSize: Type.caption
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        TextButton {
            objectName: "cancelDownloadButton"
            visible: controller.canCancel
            text: "Anuluj"
            flat: true
            Material.foreground: root.white60
            Layout.alignment: Qt.AlignRight
            onClicked: controller.cancel()
        }

        RowLayout {
            objectName: "updateActions"
            visible: !controller.updating
            spacing: 8
            Layout.alignment: Qt.AlignRight

            TextButton {
                objectName: "laterButton"
                text: "Później"
                flat: true
                Material.foreground: root.white60
                onClicked: root.close()
            }

            TextButton {
                id: updateButton
                objectName: "updateButton"
                text: root.updateActionText
                leftPadding: 16
                rightPadding: 16
                onClicked: controller.startUpdate()

                // Background and content are parented to the button itself.
                background: Rectangle {
                    implicitHeight: 40
                    radius: 8
                    color: (parent as Button)?.down ? Qt.darker(root.primaryColor, 1.2) : root.primaryColor
                }
                contentItem: RowLayout {
                    spacing: 8
                    Label {
                        textFormat: Text.PlainText
                        text: "\ue2c4" // file_download
                        font.family: iconFont.font.family
                        font.pixelSize: Type.subtitle
                        color: "white"
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: root.updateActionText
                        color: "white"
                        font.weight: FontWeights.medium
                    }
                }
            }
        }
    }
    // qmllint enable deferred-property-id
}
