pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// One client in the list: avatar letter, name, e-mail, the active label and
// the row menu.
SurfaceCard {
    id: tile
    objectName: "clientTile"

    property client clientRow
    signal tap
    signal menuSelected(string value)

    implicitHeight: 88

    // The row a screen reader meets: the name, then the e-mail and status.
    TapRow {
        objectName: "clientRow"
        anchors.fill: parent
        name: DisplayText.line(tile.clientRow.name)
        description: DisplayText.line(tile.clientRow.email) + ", " + (tile.clientRow.isActive ? "Aktywny" : "Nieaktywny")
        onClicked: tile.tap()
    }

    Rectangle {
        id: avatar
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 56
        height: 56
        radius: 28
        color: Colors.primaryBlue
        Text {
            objectName: "avatarLetter"
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: DisplayText.initial(tile.clientRow.name)
            color: "white"
            font.pixelSize: Type.title
            font.bold: true
        }
    }

    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 16
        anchors.right: menuButton.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Text {
            objectName: "clientName"
            textFormat: Text.PlainText
            width: parent.width
            text: DisplayText.line(tile.clientRow.name)
            elide: Text.ElideRight
            color: tile.theme.onSurface
            font.pixelSize: Type.bodyLarge
            font.weight: FontWeights.demiBold
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: DisplayText.line(tile.clientRow.email)
            elide: Text.ElideRight
            color: tile.theme.dark ? Qt.rgba(1, 1, 1, 0.7) : Colors.grey600
            font.pixelSize: Type.body
        }
        Rectangle {
            readonly property color tone: tile.clientRow.isActive ? Colors.successGreen : Colors.grey400
            width: statusText.implicitWidth + 16
            height: statusText.implicitHeight + 4
            radius: 12
            color: Qt.rgba(tone.r, tone.g, tone.b, 0.1)
            Text {
                id: statusText
                objectName: "activeLabel"
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: tile.clientRow.isActive ? "Aktywny" : "Nieaktywny"
                color: parent.tone
                font.pixelSize: Type.caption
            }
        }
    }

    IconButton {
        id: menuButton
        objectName: "clientMenuButton"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        iconName: "more_vert"
        iconColor: tile.theme.dark ? Qt.rgba(1, 1, 1, 0.7) : Colors.grey600
        name: "Więcej opcji"
        onClicked: (lazyMenu.get() as Menu).open()
        ControlAccess.expandable: true
        ControlAccess.expanded: lazyMenu.popup !== null && (lazyMenu.popup as Menu).opened

        // Made on the first opening: a long list has a menu for every client.
        LazyPopup {
            id: lazyMenu
            owner: menuButton
            component: Menu {
                objectName: "clientMenu"
                y: menuButton.height

                ClientMenuItem {
                    objectName: "menuView"
                    value: "view"
                    label: "Zobacz profil"
                    iconName: "visibility"
                    onChosen: value => tile.menuSelected(value)
                }
                ClientMenuItem {
                    objectName: "menuPlan"
                    value: "plan"
                    label: "Utwórz plan"
                    iconName: "addchart"
                    onChosen: value => tile.menuSelected(value)
                }
                ClientMenuItem {
                    objectName: "menuMessage"
                    value: "message"
                    label: "Wyślij wiadomość"
                    iconName: "message"
                    onChosen: value => tile.menuSelected(value)
                }
                MenuSeparator {
                }
                ClientMenuItem {
                    objectName: "menuDelete"
                    value: "delete"
                    label: "Usuń klienta"
                    iconName: "delete"
                    tint: Colors.red500
                    onChosen: value => tile.menuSelected(value)
                }
            }
        }
    }
}
