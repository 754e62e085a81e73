import QtQuick
import QtQuick.Controls.Material
import Vantrel

// Draws MessageBar's messages floating at the bottom of the area it fills,
// in the look of the theme around it. The latest host still alive draws.
Item {
    id: host

    readonly property bool active: MessageBar.activeHost === host
    readonly property appTheme theme: Themes.of(Material.theme === Material.Dark)

    z: 1000
    Component.onCompleted: MessageBar.attachHost(host)
    Component.onDestruction: MessageBar.detachHost(host)

    Rectangle {
        id: bar
        objectName: "messageBar"
        readonly property bool shown: host.active && MessageBar.shown

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        height: Math.max(48, label.implicitHeight + 28)
        radius: host.theme.messageBarRadius
        color: MessageBar.color.valid ? MessageBar.color : host.theme.messageBarBackground
        opacity: shown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity  {
            NumberAnimation {
                duration: 150
            }
        }

        Text {
            id: label
            objectName: "messageBarText"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            text: MessageBar.text
            color: host.theme.messageBarForeground
            font.family: host.theme.fontFamily
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }
    }
}
