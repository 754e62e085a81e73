pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import Vantrel
import Vantrel.DataSafety

// Shown instead of the root when the database file failed SQLite's check at
// start-up. Nothing has been written to the file. The coach may put the
// newest sound copy in its place, pick a copy kept elsewhere, or start with a
// new, empty file; the damaged file is kept aside each time.
Window {
    id: window
    objectName: "damagedDatabasePage"

    required property DamagedDatabaseController controller

    // A file dialog whose implementation cannot load would stay shut without
    // a word: say so.
    function chooseCopy() {
        if (openGate.busy)
            return;
        const dialog = dialogSupport.available() ? DialogOpener.open(openGate, copyDialog, window.contentItem) : null;
        if (!dialog)
            window.controller.reportDialogFailed();
    }
    function askStartEmpty() {
        const question = DialogOpener.open(openGate, startEmptyConfirm, window.contentItem) as ConfirmDialog;
        if (question)
            question.answered.connect(yes => {
                if (yes)
                    window.controller.startEmpty();
            });
    }

    width: 800
    height: 600
    minimumWidth: 480
    minimumHeight: 520
    visible: true
    title: "Vantrel Coach"
    color: Colors.grey100

    Column {
        anchors.centerIn: parent
        width: Math.min(560, window.width - 64)
        spacing: 16

        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: "report_problem"
            size: 64
            color: Colors.errorRed
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: "Plik bazy danych jest uszkodzony"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Type.titleMedium
            color: "black"
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: "Program nie zapisał w nim niczego. Plik znajduje się tutaj:"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Type.body
            color: Colors.onSurfaceVariant
        }
        Text {
            objectName: "damagedPath"
            textFormat: Text.PlainText
            width: parent.width
            text: window.controller.path
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            font.pixelSize: Type.body
            font.family: "monospace"
            color: "black"
        }
        Text {
            objectName: "damagedAdvice"
            textFormat: Text.PlainText
            width: parent.width
            text: window.controller.adviceText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Type.body
            color: Colors.onSurfaceVariant
        }
        Text {
            objectName: "damagedError"
            textFormat: Text.PlainText
            width: parent.width
            visible: text.length > 0
            text: window.controller.errorText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Type.body
            color: Colors.errorRed
        }

        // Every way out writes files: none starts while one runs.
        Column {
            id: choices
            anchors.horizontalCenter: parent.horizontalCenter
            width: 320
            spacing: 12
            enabled: !window.controller.busy
            opacity: enabled ? 1 : 0.5

            OutlinedIconButton {
                objectName: "restoreNewestButton"
                width: parent.width
                visible: window.controller.offersNewest
                text: "Przywróć najnowszą kopię"
                iconName: "settings_backup_restore"
                onClicked: window.controller.restoreNewest()
            }
            OutlinedIconButton {
                objectName: "chooseCopyButton"
                width: parent.width
                text: "Wybierz plik kopii…"
                iconName: "folder_open"
                onClicked: window.chooseCopy()
            }
            OutlinedIconButton {
                objectName: "startEmptyButton"
                width: parent.width
                text: "Zacznij od pustej bazy"
                iconName: "note_add"
                tint: Colors.grey700
                onClicked: window.askStartEmpty()
            }
        }
        Item {
            width: parent.width
            height: 36

            ProgressSpinner {
                objectName: "recoverySpinner"
                anchors.centerIn: parent
                visible: window.controller.busy
            }
        }
    }

    DialogSupport {
        id: dialogSupport
    }
    // One dialog over the page at a time.
    CommandGate {
        id: openGate
    }

    Component {
        id: copyDialog
        FileDialog {
            id: copyFile
            objectName: "copyFileDialog"
            title: "Wybierz plik kopii bazy danych"
            fileMode: FileDialog.OpenFile
            nameFilters: ["Kopie bazy danych (*.db)", "Wszystkie pliki (*)"]
            currentFolder: window.controller.documentsFolder
            acceptLabel: "Wybierz"
            rejectLabel: "Anuluj"
            onAccepted: window.controller.restoreFrom(copyFile.selectedFile)
        }
    }

    Component {
        id: startEmptyConfirm
        ConfirmDialog {
            objectName: "startEmptyConfirm"
            title: "Zacząć od pustej bazy?"
            message: "Uszkodzony plik zostanie zachowany obok pod nową nazwą, a program zacznie od nowej, pustej bazy danych. Dane zapisane tylko w uszkodzonym pliku nie będą w niej widoczne."
            declineText: "Anuluj"
            actionText: "Zacznij od pustej bazy"
            actionColor: Colors.errorRed
            actionFilled: true
        }
    }
}
