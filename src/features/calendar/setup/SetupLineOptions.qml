pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// The "…" button of a gym's or slot type's line and its menu, "Edytuj" and
// "Usuń". The button shows while the line is hovered (`shown`) or the
// button has the keys or its menu is open; unseen it keeps its place in
// the Tab order. A right-click on the line opens the same menu there
// (openAt).
IconButton {
    id: button

    // What the line is, for a screen reader: "Więcej opcji: Centrum".
    required property string itemName
    property bool shown: false

    signal editChosen
    signal removeChosen

    // The menu at a point of `item` (a right-click).
    function openAt(item: Item, x: real, y: real) {
        const menu = lazyMenu.get() as Menu;
        const at = item.mapToItem(button, x, y);
        menu.x = at.x;
        menu.y = at.y;
        menu.open();
    }

    implicitWidth: 28
    implicitHeight: 28
    padding: 4
    iconName: "more_horiz"
    iconSize: 18
    iconColor: Qt.rgba(1, 1, 1, 0.7)
    name: "Więcej opcji: " + button.itemName
    opacity: button.shown || button.activeFocus || menuOpen ? 1 : 0
    readonly property bool menuOpen: lazyMenu.popup !== null && (lazyMenu.popup as Menu).opened
    ControlAccess.expandable: true
    ControlAccess.expanded: button.menuOpen
    onClicked: {
        const menu = lazyMenu.get() as Menu;
        menu.x = 0;
        menu.y = button.height;
        menu.open();
    }

    LazyPopup {
        id: lazyMenu
        owner: button
        component: Menu {
            objectName: "setupLineMenu"
            Material.theme: Material.Dark
            Material.background: Colors.sectionNavy
            font: Themes.controlsFont

            SetupMenuItem {
                objectName: "setupMenuEdit"
                label: "Edytuj"
                iconName: "edit"
                onTriggered: button.editChosen()
            }
            SetupMenuItem {
                objectName: "setupMenuRemove"
                label: "Usuń"
                iconName: "delete"
                tint: Colors.red500
                onTriggered: button.removeChosen()
            }
        }
    }
}
