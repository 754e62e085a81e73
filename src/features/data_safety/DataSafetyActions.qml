pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import Vantrel
import Vantrel.DataSafety

// The actions of the "Dane" settings: a copy now, restoring a copy, the CSV
// export. The settings screen calls them from its tiles; outcomes go to the
// message bar.
Item {
    id: actions

    function backupNow() {
        workGate.run(() => DataSafety.backupNow());
    }

    function chooseBackupToRestore() {
        restoreDialog.get().open();
    }

    function chooseExportFolder() {
        actions.openDialog(folderDialog.get());
    }

    function exportTo(folder: url) {
        workGate.run(() => DataSafety.exportCsv(folder));
    }

    // A dialog whose implementation cannot load would stay shut without a
    // word: say so.
    function openDialog(dialog: var) {
        if (dialog && dialogSupport.available())
            dialog.open();
        if (!dialog || !dialog.visible)
            DataSafety.reportDialogFailed();
    }

    DialogSupport {
        id: dialogSupport
    }
    // One copy, restore or export at a time, however often a tile is pressed.
    CommandGate {
        id: workGate
    }

    Connections {
        target: DataSafety
        function onReported(text: string, failed: bool) {
            if (failed)
                MessageBar.error(text, 8000, Colors.errorRed);
            else
                MessageBar.success(text, 6000);
        }
    }

    DataSafetyBusyDialog {
    }

    LazyPopup {
        id: restoreDialog
        owner: actions
        component: RestoreBackupDialog {
            onChosen: path => {
                const question = DataSafety.restoreQuestion(path);
                confirm.get().ask(yes => {
                        if (yes) {
                            close();
                            workGate.run(() => DataSafety.restore(path));
                        }
                    });
                confirm.get().message = question;
            }
        }
    }

    LazyPopup {
        id: confirm
        owner: actions
        component: ConfirmDialog {
            objectName: "restoreConfirmDialog"
            title: "Przywrócić kopię?"
            declineText: "Anuluj"
            actionText: "Przywróć"
            actionColor: Colors.errorRed
            actionFilled: true
        }
    }

    LazyPopup {
        id: folderDialog
        owner: actions
        component: FolderDialog {
            objectName: "exportFolderDialog"
            title: "Wybierz folder dla plików CSV"
            currentFolder: DataSafety.documentsFolder
            acceptLabel: "Wybierz"
            rejectLabel: "Anuluj"
            onAccepted: actions.exportTo(selectedFolder)
        }
    }
}
