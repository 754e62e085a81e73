pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// What a click on an empty hour of the week offers: book a training there
// or block the time, as the click alone did before.
Menu {
    id: menu
    objectName: "slotMenu"

    // The clicked day (local midnight) and whole hour.
    property date day
    property int hour: -1

    signal bookChosen(date day, int hour)
    signal blockChosen(date day, int hour)

    Material.theme: Material.Dark
    Material.accent: Colors.cyan500
    font: Themes.controlsFont
    background: Rectangle {
        implicitWidth: 220
        radius: 12
        color: Colors.panelNavy
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }

    component SlotMenuItem: MenuItem {
        id: item
        property string iconName
        property color tint: "white"
        Accessible.name: item.text
        ControlAccess.exposed: true
        // A screen reader's press: the style's buttons do not act on it in Qt 6.4.
        function accessiblePressAction() {
            if (item.enabled)
                item.clicked();
        }
        contentItem: Row {
            spacing: 12
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                icon: item.iconName
                size: 20
                color: item.tint
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: item.text
                color: "white"
                font.pixelSize: Type.body
            }
        }
    }

    SlotMenuItem {
        objectName: "slotMenuBook"
        text: "Zarezerwuj trening"
        iconName: "event_available"
        tint: Colors.cyan500
        onTriggered: menu.bookChosen(menu.day, menu.hour)
    }
    SlotMenuItem {
        objectName: "slotMenuBlock"
        text: "Zablokuj czas"
        iconName: "block"
        tint: Colors.orange500
        onTriggered: menu.blockChosen(menu.day, menu.hour)
    }
}
