pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import Vantrel
import Vantrel.DataSafety
import Vantrel.Settings

// The "Kalendarz w telefonie" tile's actions: its dialog, then a file dialog
// for the file kept current or for one written once. Outcomes go to the
// message bar (PhoneCalendar).
Item {
    id: actions

    function open() {
        const dialog = DialogOpener.open(openGate, phoneDialog, actions) as PhoneCalendarDialog;
        if (!dialog)
            return;
        dialog.chooseRequested.connect(() => actions._askForFile(keptFileDialog));
        dialog.exportRequested.connect(() => actions._askForFile(onceFileDialog));
        dialog.turnOffRequested.connect(() => PhoneCalendar.turnOff());
    }

    // A file dialog whose implementation cannot load would stay shut (or
    // crash): say so instead.
    function _askForFile(component: Component) {
        const dialog = dialogSupport.available() ? DialogOpener.open(fileGate, component, actions) : null;
        if (!dialog)
            DataSafety.reportDialogFailed();
    }

    DialogSupport {
        id: dialogSupport
    }
    // The tile's dialog, and the file dialog it leads to, each one at a time.
    CommandGate {
        id: openGate
    }
    CommandGate {
        id: fileGate
    }
    // One write at a time, however often a file is chosen.
    CommandGate {
        id: workGate
    }

    Component {
        id: phoneDialog
        PhoneCalendarDialog {
        }
    }
    Component {
        id: keptFileDialog
        FileDialog {
            id: kept
            objectName: "phoneCalendarFileDialog"
            title: "Plik kalendarza dla telefonu"
            fileMode: FileDialog.SaveFile
            nameFilters: ["Pliki kalendarza (*.ics)", "Wszystkie pliki (*)"]
            defaultSuffix: "ics"
            currentFolder: PhoneCalendar.dialogFolder
            selectedFile: PhoneCalendar.suggestedFile
            acceptLabel: "Wybierz"
            rejectLabel: "Anuluj"
            onAccepted: workGate.run(() => PhoneCalendar.choose(kept.selectedFile))
        }
    }
    Component {
        id: onceFileDialog
        FileDialog {
            id: once
            objectName: "phoneCalendarExportDialog"
            title: "Zapisz kalendarz do pliku"
            fileMode: FileDialog.SaveFile
            nameFilters: ["Pliki kalendarza (*.ics)", "Wszystkie pliki (*)"]
            defaultSuffix: "ics"
            currentFolder: PhoneCalendar.dialogFolder
            selectedFile: PhoneCalendar.suggestedFile
            acceptLabel: "Zapisz"
            rejectLabel: "Anuluj"
            onAccepted: workGate.run(() => PhoneCalendar.exportTo(once.selectedFile))
        }
    }
}
