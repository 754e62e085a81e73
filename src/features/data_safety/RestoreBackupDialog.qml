pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.DataSafety

// "Przywróć z kopii": the copies, newest first; choosing one asks before
// anything is replaced. Return on a copy chooses it; elsewhere it closes the
// list as "Zamknij" does.
ThemedDialog {
    id: dialog
    objectName: "restoreBackupDialog"

    // Asked with the copy's path once the coach chose one.
    signal chosen(string path)

    anchors.centerIn: Overlay.overlay
    width: Math.min(520, Overlay.overlay.width - 48)
    height: Math.min(560, Overlay.overlay.height - 48)
    title: "Przywróć z kopii"
    titleSize: Type.titleMedium
    titleWeight: Font.Normal
    titleBottomPadding: 8
    padding: 0
    topPadding: 8

    onAboutToShow: DataSafety.loadBackups()

    // The dialog's own content item holds these.
    ListView {
        id: list
        objectName: "backupList"
        anchors.fill: parent
        clip: true
        visible: count > 0
        model: DataSafety.backups
        delegate: BackupDelegate {
            width: list.width
            textColor: dialog.theme.onSurface
            onClicked: dialog.chosen(path)
        }
        ScrollBar.vertical: ScrollBar {
        }
    }
    ProgressSpinner {
        anchors.centerIn: parent
        visible: DataSafety.backupsLoading && list.count === 0
    }
    Text {
        objectName: "noBackupsText"
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: parent.width - 48
        visible: !DataSafety.backupsLoading && list.count === 0
        text: DataSafety.backupsError.length > 0 ? DataSafety.backupsError : "Nie ma jeszcze żadnej kopii zapasowej."
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Colors.grey600
        font.pixelSize: Type.body
    }

    footer: Item {
        implicitHeight: 56
        TextButton {
            objectName: "restoreDialogClose"
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            text: "Zamknij"
            flat: true
            onClicked: dialog.close()
        }
    }
}
