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
        DialogOpener.open(openGate, restoreDialog, actions);
    }

    // A folder dialog whose implementation cannot load would stay shut
    // without a word: say so.
    function chooseExportFolder() {
        if (openGate.busy)
            return;
        const dialog = dialogSupport.available() ? DialogOpener.open(openGate, folderDialog, actions) : null;
        if (!dialog)
            DataSafety.reportDialogFailed();
    }

    function exportTo(folder: url) {
        workGate.run(() => DataSafety.exportCsv(folder));
    }

    DialogSupport {
        id: dialogSupport
    }
    // One dialog over the settings at a time, and one question over the
    // list of copies.
    CommandGate {
        id: openGate
    }
    CommandGate {
        id: askGate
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

    Component {
        id: restoreDialog
        RestoreBackupDialog {
            id: list
            // Asks over the list; yes closes both and restores.
            onChosen: path => {
                const question = DialogOpener.open(askGate, confirm, list.contentItem, {
                    "message": DataSafety.restoreQuestion(path)
                }) as ConfirmDialog;
                if (question)
                    question.answered.connect(yes => {
                        if (!yes)
                            return;
                        list.close();
                        workGate.run(() => DataSafety.restore(path));
                    });
            }
        }
    }

    Component {
        id: confirm
        ConfirmDialog {
            objectName: "restoreConfirmDialog"
            title: "Przywrócić kopię?"
            declineText: "Anuluj"
            actionText: "Przywróć"
            actionColor: Colors.errorRed
            actionFilled: true
        }
    }

    Component {
        id: folderDialog
        FolderDialog {
            objectName: "exportFolderDialog"
            title: "Wybierz folder dla plików CSV"
            currentFolder: DataSafety.documentsFolder
            acceptLabel: "Wybierz"
            rejectLabel: "Anuluj"
            onAccepted: actions.exportTo(selectedFolder)
        }
    }
}
