pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel
import Vantrel.Calendar
import Vantrel.Clients

// One client on a page of its own, in the light theme: contact data, the
// status card, the coach's notes, the questionnaire, the plans and the
// actions. After an edit it shows the client as saved.
Page {
    id: page
    objectName: "clientProfileScreen"

    property client client
    readonly property ClientProfileController controller: profileController

    // A page is a page tab to a screen reader: named by the client.
    Accessible.name: DisplayText.line(page.client.name)

    // A page already leaving pops nothing more (a second click on the way out).
    function _close() {
        if (page.StackView.view && page.StackView.status === StackView.Active)
            page.StackView.view.pop();
    }
    function _showInviteDialog() {
        DialogOpener.open(openGate, inviteComponent, page, {
            clientRow: page.client,
            startCode: profileController.inviteCode
        });
    }
    function _archiveClient() {
        const dialog = DialogOpener.open(openGate, archiveComponent, page, {
            message: "Czy na pewno chcesz archiwizować " + DisplayText.line(page.client.name)
                     + "?\nKlient zostanie oznaczony jako nieaktywny."
        }) as ConfirmDialog;
        if (dialog)
            dialog.answered.connect(yes => {
                if (yes)
                    archiveGate.run(() => profileController.archive());
            });
    }
    // The sheet is a popup of its own, not a dialog; it opens the same way.
    function _showFullQuestionnaire() {
        DialogOpener.open(openGate, sheetComponent, page);
    }
    // The calendar's new-booking dialog with this client chosen.
    function _bookTraining() {
        DialogOpener.open(openGate, bookingComponent, page, {
            initialClientId: page.client.id
        });
    }
    // The edit dialog; from the empty notes card it starts in the notes.
    function _editClient(focusNotes: bool) {
        const dialog = DialogOpener.open(openGate, editComponent, page, {
            clientRow: page.client,
            focusNotes: focusNotes
        }) as EditClientDialog;
        if (dialog)
            dialog.saved.connect(row => page.client = row);
    }
    function _createPlan() {
        MessageBar.note("Tworzenie planu (TODO)");
    }

    Material.theme: Material.Light
    Material.primary: Colors.primaryBlue
    Material.accent: Colors.primaryBlue
    background: Rectangle {
        color: Colors.grey100
    }

    // One dialog or sheet over the page at a time; archiving closes the page.
    CommandGate {
        id: openGate
    }
    CommandGate {
        id: archiveGate
        oneShot: true
    }

    // Ctrl+F searches the clients: back to the list, which opens its search.
    Shortcut {
        sequence: "Ctrl+F"
        enabled: page.StackView.status === StackView.Active
        onActivated: {
            page._close();
            ClientActions.requestSearch();
        }
    }

    ClientProfileController {
        id: profileController
        client: page.client
        onArchived: message => {
            page._close();
            MessageBar.note(message);
        }
    }

    header: ToolBar {
        objectName: "profileAppBar"
        implicitHeight: 56
        Material.elevation: 0
        background: Rectangle {
            color: Colors.primaryBlue
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 8
            spacing: 4
            IconButton {
                objectName: "backButton"
                iconName: "arrow_back"
                name: "Wstecz"
                // The bar is blue in the light look.
                ringOnDark: true
                onClicked: page._close()
            }
            Label {
                objectName: "profileTitle"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.leftMargin: 12
                text: DisplayText.line(page.client.name)
                color: "white"
                font.pixelSize: Type.title
                font.weight: FontWeights.demiBold
                elide: Text.ElideRight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            IconButton {
                objectName: "editButton"
                iconName: "edit"
                tooltip: "Edytuj"
                ringOnDark: true
                onClicked: page._editClient(false)
            }
            IconButton {
                id: menuButton
                objectName: "profileMenuButton"
                iconName: "more_vert"
                name: "Więcej opcji"
                ringOnDark: true
                onClicked: (lazyMenu.get() as Menu).open()
                ControlAccess.expandable: true
                ControlAccess.expanded: lazyMenu.popup !== null && (lazyMenu.popup as Menu).opened
                // Made on the first opening, as most visits never open it.
                LazyPopup {
                    id: lazyMenu
                    owner: menuButton
                    component: Menu {
                        objectName: "profileMenu"
                        y: menuButton.height
                        ClientMenuItem {
                            objectName: "menuInvite"
                            value: "invite"
                            label: "Wyślij zaproszenie"
                            iconName: "send"
                            onChosen: page._showInviteDialog()
                        }
                        ClientMenuItem {
                            objectName: "menuCreatePlan"
                            value: "plan"
                            label: "Utwórz plan"
                            iconName: "fitness_center"
                            onChosen: page._createPlan()
                        }
                        ClientMenuItem {
                            objectName: "menuNutrition"
                            value: "nutrition"
                            label: "Plan żywieniowy"
                            iconName: "restaurant"
                            onChosen: MessageBar.note("Plan żywieniowy (TODO)")
                        }
                        MenuSeparator {
                        }
                        ClientMenuItem {
                            objectName: "menuArchive"
                            value: "archive"
                            label: "Archiwizuj"
                            iconName: "archive"
                            tint: Colors.orange400
                            onChosen: page._archiveClient()
                        }
                    }
                }
            }
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: body.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: VerticalScrollBar {}

        ColumnLayout {
            id: body
            x: 24
            y: 24
            width: flick.width - 48
            spacing: 24

            ProfileHeaderCard {
                Layout.fillWidth: true
                client: page.client
                controller: profileController
            }
            ProfileStatusCard {
                Layout.fillWidth: true
                controller: profileController
            }
            ProfileNotesCard {
                Layout.fillWidth: true
                controller: profileController
                onEditNotes: page._editClient(true)
            }
            ProfileQuestionnaireCard {
                Layout.fillWidth: true
                controller: profileController
                onShowFull: page._showFullQuestionnaire()
                onInvite: page._showInviteDialog()
            }
            ProfilePlansCard {
                Layout.fillWidth: true
                controller: profileController
                onCreatePlan: page._createPlan()
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                OutlinedIconButton {
                    objectName: "messageButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    iconName: "chat"
                    text: "Wiadomość"
                }
                FilledIconButton {
                    objectName: "newPlanButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    iconName: "add"
                    fillColor: Colors.primaryBlue
                    text: "Nowy plan"
                    onClicked: page._createPlan()
                }
                FilledIconButton {
                    objectName: "bookTrainingButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    iconName: "event_available"
                    fillColor: Colors.primaryBlue
                    text: "Umów trening"
                    // Only an active client can be booked.
                    enabled: page.client.isActive
                    onClicked: page._bookTraining()
                }
            }
        }
    }
    // Tab to a part scrolled out of view scrolls it in.
    FocusFollower {
        flickable: flick
    }

    Component {
        id: inviteComponent
        InviteClientDialog {
            onCodeGenerated: code => profileController.inviteCode = code
        }
    }
    Component {
        id: editComponent
        EditClientDialog {
        }
    }
    Component {
        id: archiveComponent
        ConfirmDialog {
            objectName: "archiveClientDialog"
            title: "Archiwizuj klienta?"
            actionText: "Archiwizuj"
            actionColor: Colors.orange400
            actionFilled: true
        }
    }
    Component {
        id: bookingComponent
        NewBookingDialog {
        }
    }
    Component {
        id: sheetComponent
        QuestionnaireSheet {
            questionnaire: profileController.questionnaire
        }
    }
}
