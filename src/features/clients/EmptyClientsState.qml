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
        color: Qt.rgba(0x15 / 255, 0x65 / 255, 0xC0 / 255, 0.1)
        MaterialIcon {
            anchors.centerIn: parent
            icon: "people_outline"
            size: 64
            color: "#1565C0"
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "No clients yet"
        color: empty.theme.onSurface
        font.pixelSize: 22
        font.bold: true
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Add your first client to get started"
        color: "#757575"
        font.pixelSize: 14
    }
    Button {
        objectName: "addFirstClientButton"
        anchors.horizontalCenter: parent.horizontalCenter
        highlighted: true
        Material.accent: "#1565C0"
        icon.source: ""
        text: "Add Your First Client"
        onClicked: empty.addClient()
    }
}
