import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// Why a gym or slot type cannot be removed, closed with "Zamknij"; for an
// active gym also the way out, "Oznacz jako nieaktywną" (`deactivate`).
ThemedDialog {
    id: dialog
    objectName: "refusalDialog"

    property string message
    property bool offerDeactivate: false

    signal deactivate

    dark: true
    anchors.centerIn: Overlay.overlay
    width: Overlay.overlay ? Math.min(420, Overlay.overlay.width - 48) : 420
    padding: 24
    topPadding: 16
    titleIcon: "info_outline"
    titleIconColor: Colors.orange500
    titleColor: "white"
    titleSize: Type.titleMedium
    titleWeight: Font.Normal
    titleWraps: true
    titleName: "refusalTitle"
    defaultButton: closeButton

    contentItem: Text {
        objectName: "refusalMessage"
        textFormat: Text.PlainText
        text: dialog.message
        color: Qt.rgba(1, 1, 1, 0.8)
        font.pixelSize: Type.body
        wrapMode: Text.Wrap
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 24
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.top: parent.top
            spacing: 8

            TextButton {
                id: deactivateButton
                objectName: "refusalDeactivate"
                visible: dialog.offerDeactivate
                text: "Oznacz jako nieaktywną"
                flat: true
                Material.foreground: Colors.orange500
                onClicked: {
                    dialog.deactivate();
                    dialog.close();
                }
            }
            TextButton {
                id: closeButton
                objectName: "refusalClose"
                text: "Zamknij"
                flat: true
                Material.foreground: Colors.cyan500
                onClicked: dialog.close()
            }
        }
    }
}
