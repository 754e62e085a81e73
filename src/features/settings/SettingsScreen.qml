pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.DataSafety
import Vantrel.Settings

// "Ustawienia": the coach's settings. Only two entries act: the
// questionnaire editor and signing out; the rest are shown for later.
Item {
    id: screen
    objectName: "settingsScreen"

    readonly property appTheme theme: Themes.of(Material.theme === Material.Dark)

    // Each tile action's one handler; None and unknown values do nothing.
    function runTileAction(action: int) {
        switch (action) {
        case SettingsAction.OpenQuestionnaireEditor:
            openQuestionnaireEditor();
            break;
        case SettingsAction.BackupNow:
            dataSafety.backupNow();
            break;
        case SettingsAction.RestoreBackup:
            dataSafety.chooseBackupToRestore();
            break;
        case SettingsAction.ExportCsv:
            dataSafety.chooseExportFolder();
            break;
        case SettingsAction.PhoneCalendar:
            phoneCalendar.open();
            break;
        }
    }

    // The one place that opens the questionnaire editor: a full page on the
    // root's stack, above the main screen.
    function openQuestionnaireEditor() {
        const stack = PageNavigator.stackOf(screen) as StackView;
        if (stack)
            openGate.run(() => stack.push(SettingsScreenContent.questionnaireEditorUrl));
    }

    function confirmSignOut() {
        const dialog = DialogOpener.open(openGate, signOutDialog, screen) as ConfirmDialog;
        if (dialog)
            dialog.answered.connect(yes => {
                // Failures are not reported here: the coach simply stays signed
                // in. The gate shows the login screen once the session ends.
                if (yes)
                    signOutGate.run(() => SupabaseService.requestSignOut());
            });
    }

    // One editor page or dialog at a time, one sign-out at a time.
    CommandGate {
        id: openGate
    }
    CommandGate {
        id: signOutGate
    }

    TopAppBar {
        id: appBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: "Settings"
    }

    Flickable {
        id: scroller
        objectName: "settingsScroller"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: content.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: VerticalScrollBar {}

        Column {
            id: content
            x: 24
            y: 24
            width: scroller.width - 48
            spacing: 24

            Repeater {
                model: SettingsScreenContent.sections
                delegate: SettingsSectionCard {
                    width: content.width
                    onTileTapped: action => screen.runTileAction(action)
                }
            }

            Item {
                width: 1
                height: 8 // 24 of spacing + 8 = 32 above the button
            }

            OutlinedIconButton {
                objectName: "signOutButton"
                width: content.width
                text: "Wyloguj się"
                iconName: "logout"
                tint: Colors.errorRed
                onClicked: screen.confirmSignOut()
            }
        }
    }
    // Tab to a part scrolled out of view scrolls it in.
    FocusFollower {
        flickable: scroller
    }

    // The "Dane" tiles: copies, restore and the CSV export.
    DataSafetyActions {
        id: dataSafety
    }
    // "Kalendarz w telefonie": the file the phone reads.
    PhoneCalendarActions {
        id: phoneCalendar
    }

    Component {
        id: signOutDialog
        ConfirmDialog {
            objectName: "signOutDialog"
            title: "Wyloguj się"
            message: "Czy na pewno chcesz się wylogować?"
            declineText: "Anuluj"
            actionText: "Wyloguj"
            actionColor: Colors.errorRed
        }
    }
}
