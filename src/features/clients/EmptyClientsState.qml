import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// No clients yet: the invitation to add the first one.
Column {
    id: empty
    objectName: "emptyClientsState"

    signal addClient

    readonly property appTheme theme: Themes.of(Material.theme === Material.Dark)

    spacing: 16

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 112
        height: 112
        radius: 56
        color: Qt.rgba(Colors.primaryBlue.r, Colors.primaryBlue.g, Colors.primaryBlue.b, 0.1)
        MaterialIcon {
            anchors.centerIn: parent
            icon: "people_outline"
            size: 64
            color: Colors.primaryBlue
        }
    }
    Text {
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        text: "No clients yet"
        color: empty.theme.onSurface
        font.pixelSize: Type.titleMedium
        font.bold: true
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Add your first client to get started"
        color: Colors.grey600
        font.pixelSize: Type.body
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Button {
        id: addFirst
        objectName: "addFirstClientButton"
        anchors.horizontalCenter: parent.horizontalCenter
        highlighted: true
        Material.accent: Colors.primaryBlue
        text: "Add Your First Client"
        onClicked: empty.addClient()
        Accessible.name: text
        ControlAccess.exposed: true
        Keys.onReturnPressed: addFirst.accessiblePressAction()
        Keys.onEnterPressed: addFirst.accessiblePressAction()
        // A screen reader's press: the style's buttons do not act on it in Qt 6.4.
        function accessiblePressAction() {
            if (addFirst.enabled)
                addFirst.clicked();
        }
        FocusRing {
            target: addFirst.background
            shown: addFirst.visualFocus
            dark: empty.theme.dark
            cornerRadius: 4
            outset: 3
        }
        // The icon font's glyph: the style draws icons from image files.
        contentItem: Row {
            spacing: 8
            MaterialIcon {
                objectName: "addFirstClientIcon"
                anchors.verticalCenter: parent.verticalCenter
                icon: "person_add"
                size: 18
                color: "white"
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: addFirst.text
                font: addFirst.font
                color: "white"
            }
        }
    }
}
