import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// The frame of the set-up dialogs: a cyan icon and a title, the content, and
// "Anuluj" beside a cyan confirm button. Confirming is the dialog's to do
// (`confirmed`); any other way of closing discards the input.
ThemedDialog {
    id: dialog

    property string iconName
    property string confirmText: "Zapisz"

    signal confirmed

    // Runs the dialog's command once and closes the dialog once it started;
    // a command that returns null started nothing and leaves it open.
    function confirmWith(command) {
        dialog.actionGate.run(() => {
            const pending = command();
            if (pending)
                dialog.close();
            return pending;
        });
    }

    anchors.centerIn: Overlay.overlay
    width: Math.min(400, (Overlay.overlay ? Overlay.overlay.width : 400) - 48)
    padding: 24
    topPadding: 16
    Material.accent: Colors.cyan500

    titleIcon: dialog.iconName
    titleIconColor: Colors.cyan500
    titleColor: "white"
    titleSize: Type.title
    titleWeight: Font.Normal
    titleName: "setupDialogTitle"
    defaultButton: confirmButton

    footer: Item {
        implicitHeight: buttons.implicitHeight + 24
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.top: parent.top
            spacing: 8

            TextButton {
                objectName: "setupDialogCancel"
                text: "Anuluj"
                flat: true
                Material.foreground: Qt.rgba(1, 1, 1, 0.6)
                onClicked: dialog.close()
            }
            TextButton {
                id: confirmButton
                objectName: "setupDialogConfirm"
                // own text: the callers' fixed words
                text: dialog.confirmText
                flat: true
                Material.foreground: Colors.cyan500
                onClicked: dialog.confirmed()
            }
        }
    }
}
