pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.Clients

// "Czat": the clients as conversations on the left, the selected client's
// (empty) conversation on the right. No message is read, stored or sent.
Item {
    id: screen
    objectName: "chatScreen"

    readonly property AsyncValue clients: CoachProviders.clientsProvider
    readonly property client selectedClient: CoachProviders.selectedClientProvider.value
    readonly property bool hasSelection: CoachProviders.selectedClientProvider.hasValue
    readonly property appTheme theme: Themes.of(Material.theme === Material.Dark)
    readonly property ClientListModel clientList: ClientListModel {
        source: screen.clients
    }

    TopAppBar {
        id: appBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: "Messages"

        IconButton {
            iconName: "search"
            name: "Szukaj"
        }
    }

    Item {
        id: conversations
        objectName: "conversationColumn"
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: 320

        PillTextField {
            id: search
            objectName: "conversationSearch"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 16
            placeholderText: "Search conversations..."
            leadingIcon: "search"
        }

        Item {
            anchors.top: search.bottom
            anchors.topMargin: 8
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            ProgressSpinner {
                anchors.centerIn: parent
                visible: screen.clients.loading
                color: screen.theme.primary
            }

            Text {
                objectName: "conversationsError"
                textFormat: Text.PlainText
                anchors.centerIn: parent
                width: parent.width - 32
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                visible: !screen.clients.loading && screen.clients.hasError
                text: DisplayText.providerError(screen.clients.error)
                color: screen.theme.error
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Column {
                objectName: "noConversations"
                anchors.centerIn: parent
                spacing: 8
                visible: !screen.clients.loading && !screen.clients.hasError && list.count === 0

                MaterialIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: "chat_bubble_outline"
                    size: 48
                    color: Colors.grey400
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "No conversations"
                    color: Colors.grey600
                    font.pixelSize: Type.body
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            ListView {
                id: list
                objectName: "conversationList"
                anchors.fill: parent
                clip: true
                visible: !screen.clients.loading && !screen.clients.hasError
                model: screen.clientList
                ScrollBar.vertical: VerticalScrollBar {}

                delegate: ConversationTile {
                    required property client client
                    width: list.width
                    name: DisplayText.line(client.name)
                    lastMessage: "No messages yet"
                    time: ""
                    unreadCount: 0
                    selected: screen.hasSelection && screen.selectedClient.id === client.id
                    onTap: CoachProviders.selectedClientProvider.value = client
                }
            }
            // Tab to a part scrolled out of view scrolls it in.
            FocusFollower {
                flickable: list
            }
        }
    }

    Rectangle {
        id: divider
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: conversations.right
        width: 1
        color: Qt.rgba(1, 1, 1, 0.12)
    }

    Item {
        objectName: "chatArea"
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: divider.right
        anchors.right: parent.right

        EmptyChatState {
            anchors.centerIn: parent
            visible: !screen.hasSelection
        }

        // The open conversation, shown while a client is selected.
        Item {
            anchors.fill: parent
            visible: screen.hasSelection
            ChatHeader {
                id: header
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                client: screen.selectedClient
            }

            Column {
                objectName: "noMessages"
                anchors.centerIn: parent
                spacing: 8

                MaterialIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: "message"
                    size: 48
                    color: Colors.grey400
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "No messages yet"
                    color: Colors.grey600
                    font.pixelSize: Type.body
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Send a message to start the conversation"
                    color: Colors.grey400
                    font.pixelSize: Type.caption
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            MessageInput {
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
            }
        }
    }
}
