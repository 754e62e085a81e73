pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.Clients

// "Klienci": every stored client, found by a search and narrowed and ordered
// by a filter and a sort (ClientSearchModel), adding, deleting,
// synchronising, and the way to a client's profile. The awaited work lives in ClientActions, so it
// goes on when the coach switches sections.
Item {
    id: screen
    objectName: "clientsScreen"

    readonly property AsyncValue clients: CoachProviders.clientsProvider
    readonly property appTheme theme: Themes.of(Material.theme === Material.Dark)

    function _openProfile(client: client) {
        const stack = PageNavigator.stackOf(screen) as StackView;
        if (stack)
            openGate.run(() => stack.push(profileComponent, {
                    client: client
                }));
    }
    function _showAddClientDialog() {
        DialogOpener.open(openGate, addDialogComponent, screen);
    }
    function _deleteClient(client: client) {
        const dialog = DialogOpener.open(openGate, deleteDialogComponent, screen, {
            message: "Czy na pewno chcesz usunąć " + DisplayText.line(client.name) + "?"
        }) as ConfirmDialog;
        if (dialog)
            dialog.answered.connect(yes => {
                if (yes)
                    ClientActions.deleteClient(client);
            });
    }
    function _onMenuSelected(client: client, value: string) {
        if (value === "delete")
            _deleteClient(client);
        else if (value === "view")
            _openProfile(client);
        else
            CoachProviders.selectedClientProvider.value = client;
    }

    // One page or dialog over the screen at a time, and one sync at a time.
    CommandGate {
        id: openGate
    }
    CommandGate {
        id: syncGate
    }

    Component.onCompleted: ClientActions.attachScreen(screen)
    Component.onDestruction: ClientActions.detachScreen(screen)

    readonly property ClientListModel clientList: ClientListModel {
        source: screen.clients
    }
    // What the list shows: the search, the filter and the sort over it.
    readonly property ClientSearchModel searchModel: ClientSearchModel {
        clients: screen.clientList
        query: screen.searching ? searchField.text : ""
        filter: CoachProviders.clientListFilterProvider.value
        sort: CoachProviders.clientListSortProvider.value
    }
    property bool searching: false

    function openSearch() {
        screen.searching = true;
        searchField.forceActiveFocus(Qt.ShortcutFocusReason);
        searchField.selectAll();
    }
    // Escape or the clear button: the whole list again, and the keys back
    // on the search icon.
    function closeSearch(reason: int) {
        searchField.clear();
        screen.searching = false;
        searchButton.forceActiveFocus(reason);
    }

    // Ctrl+F anywhere in the section: here while the list is on top; on a
    // profile over it, the profile goes back and asks for the search, which
    // opens once the page stack has come to rest.
    Shortcut {
        sequence: "Ctrl+F"
        enabled: screen.visible
        onActivated: screen.openSearch()
    }
    Connections {
        target: ClientActions
        function onSearchRequested() {
            const stack = PageNavigator.stackOf(screen) as StackView;
            if (!stack || !stack.busy) {
                if (screen.visible)
                    screen.openSearch();
                return;
            }
            const once = () => {
                if (stack.busy)
                    return;
                stack.busyChanged.disconnect(once);
                if (screen.visible)
                    screen.openSearch();
            };
            stack.busyChanged.connect(once);
        }
    }

    TopAppBar {
        id: appBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: "Klienci"

        // The search field, open from the search icon or Ctrl+F.
        PillTextField {
            id: searchField
            objectName: "searchField"
            anchors.verticalCenter: parent.verticalCenter
            visible: screen.searching
            width: 360
            height: 40
            topPadding: 8
            bottomPadding: 8
            rightPadding: 44
            leadingIcon: "search"
            placeholderText: "Szukaj klienta"
            Accessible.description: "Imię, nazwisko, email lub telefon"
            Keys.onEscapePressed: screen.closeSearch(Qt.ShortcutFocusReason)

            IconButton {
                id: clearSearchButton
                objectName: "clearSearchButton"
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                padding: 6
                iconName: "close"
                iconSize: 20
                iconColor: Colors.grey600
                ringOnDark: false
                name: "Zamknij wyszukiwanie"
                onClicked: screen.closeSearch(Qt.MouseFocusReason)
                Keys.onEscapePressed: screen.closeSearch(Qt.ShortcutFocusReason)
            }
        }
        IconButton {
            id: searchButton
            objectName: "searchButton"
            visible: !screen.searching
            iconName: "search"
            name: "Szukaj"
            onClicked: screen.openSearch()
        }
        IconButton {
            id: filterButton
            objectName: "filterButton"
            iconName: "filter_list"
            iconColor: screen.searchModel.filterOn ? Colors.orange400 : "white"
            name: "Filtruj"
            Accessible.description: screen.searchModel.choiceText
            onClicked: (lazyFilterMenu.get() as Menu).open()
            ControlAccess.expandable: true
            ControlAccess.expanded: lazyFilterMenu.popup !== null && (lazyFilterMenu.popup as Menu).opened

            // A filter hides clients: the icon takes the accent and a dot.
            Rectangle {
                objectName: "filterOnDot"
                visible: screen.searchModel.filterOn
                x: parent.width - width - 6
                y: 6
                width: 8
                height: 8
                radius: 4
                color: Colors.orange400
            }

            // Made on the first opening, as most visits never open it.
            LazyPopup {
                id: lazyFilterMenu
                owner: filterButton
                component: Menu {
                    objectName: "filterMenu"
                    // Under the button, its right edge on the button's.
                    width: 264
                    x: filterButton.width - width
                    y: filterButton.height

                    MenuCaption {
                        text: "Pokaż"
                    }
                    Repeater {
                        model: [ClientSearchModel.AllClients, ClientSearchModel.ActiveClients, ClientSearchModel.ArchivedClients, ClientSearchModel.InvitePending]
                        delegate: ChoiceMenuItem {
                            required property int modelData
                            objectName: "filterChoice" + modelData
                            label: screen.searchModel.filterLabel(modelData)
                            chosen: screen.searchModel.filter === modelData
                            onTriggered: CoachProviders.clientListFilterProvider.value = modelData
                        }
                    }
                    MenuSeparator {
                    }
                    MenuCaption {
                        text: "Sortuj według"
                    }
                    Repeater {
                        model: [ClientSearchModel.BySurname, ClientSearchModel.ByJoinDate, ClientSearchModel.RecentlyAdded]
                        delegate: ChoiceMenuItem {
                            required property int modelData
                            objectName: "sortChoice" + modelData
                            label: screen.searchModel.sortLabel(modelData)
                            chosen: screen.searchModel.sort === modelData
                            onTriggered: CoachProviders.clientListSortProvider.value = modelData
                        }
                    }
                }
            }
        }
        // While a synchronisation runs, a spinner turns around a stop sign and
        // the button cancels it.
        IconButton {
            id: syncButton
            objectName: "syncButton"
            readonly property bool busy: ClientActions.synchronizing
            iconName: busy ? "close" : "sync"
            iconSize: busy ? 18 : 24
            tooltip: busy ? "Anuluj synchronizację" : "Synchronizuj klientów"
            onClicked: {
                if (busy)
                    ClientActions.cancelSynchronization();
                else
                    syncGate.run(() => ClientActions.synchronize());
            }

            ProgressSpinner {
                objectName: "syncBusy"
                anchors.centerIn: parent
                visible: syncButton.busy
                size: 30
                strokeWidth: 2.5
                color: syncButton.iconColor
            }
        }
    }

    Item {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        ProgressSpinner {
            anchors.centerIn: parent
            visible: screen.clients.loading && !screen.clients.hasValue
            color: screen.theme.primary
        }

        Text {
            objectName: "clientsError"
            textFormat: Text.PlainText
            anchors.centerIn: parent
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: screen.clients.hasError
            text: DisplayText.errorLine(screen.clients.error)
            color: screen.theme.error
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        EmptyClientsState {
            anchors.centerIn: parent
            visible: screen.clients.hasValue && !screen.clients.hasError && screen.clientList.count === 0
            onAddClient: screen._showAddClientDialog()
        }

        // Clients there are, but none the search or the filter lets through.
        Text {
            objectName: "noMatchText"
            textFormat: Text.PlainText
            anchors.centerIn: parent
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: screen.clients.hasValue && !screen.clients.hasError && text.length > 0
            text: screen.searchModel.emptyText
            color: screen.theme.dark ? Qt.rgba(1, 1, 1, 0.7) : Colors.grey600
            font.pixelSize: Type.bodyLarge
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        ListView {
            id: list
            objectName: "clientList"
            anchors.fill: parent
            anchors.margins: 16
            clip: true
            spacing: 12
            // Over the empty state only when there is something to list.
            visible: screen.clients.hasValue && !screen.clients.hasError && list.count > 0
            model: screen.searchModel
            bottomMargin: 88
            ScrollBar.vertical: VerticalScrollBar {
                beside: list
            }

            delegate: ClientListTile {
                required property client client
                width: list.width
                clientRow: client
                onTap: {
                    CoachProviders.selectedClientProvider.value = client;
                    screen._openProfile(client);
                }
                onMenuSelected: value => screen._onMenuSelected(client, value)
            }
        }
        // A new query's matches start at the top, not where the scroll was.
        Connections {
            target: screen.searchModel
            function onQueryChanged() {
                list.positionViewAtBeginning();
            }
        }
        // Tab to a part scrolled out of view scrolls it in.
        FocusFollower {
            flickable: list
        }
    }

    RoundButton {
        id: addButton
        objectName: "addClientButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        height: 56
        radius: 16
        highlighted: true
        Material.accent: Colors.primaryBlue
        onClicked: screen._showAddClientDialog()
        Accessible.name: "Dodaj klienta"
        ControlAccess.exposed: true
        Keys.onReturnPressed: addButton.accessiblePressAction()
        Keys.onEnterPressed: addButton.accessiblePressAction()
        // A screen reader's press: the style's buttons do not act on it in Qt 6.4.
        function accessiblePressAction() {
            if (addButton.enabled)
                addButton.clicked();
        }
        FocusRing {
            target: addButton.background
            shown: addButton.visualFocus
            dark: addButton.Material.theme === Material.Dark
            cornerRadius: 16
        }
        contentItem: Row {
            spacing: 8
            leftPadding: 8
            rightPadding: 8
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                icon: "person_add"
                size: 24
                color: "white"
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: "Dodaj klienta"
                color: "white"
                font.pixelSize: Type.body
                font.weight: FontWeights.medium
            }
        }
    }

    Component {
        id: profileComponent
        ClientProfileScreen {
        }
    }
    Component {
        id: addDialogComponent
        AddClientDialog {
        }
    }
    Component {
        id: deleteDialogComponent
        ConfirmDialog {
            objectName: "deleteClientDialog"
            title: "Usuń klienta"
            actionText: "Usuń"
            actionColor: Colors.red500
            actionFilled: true
        }
    }
}
