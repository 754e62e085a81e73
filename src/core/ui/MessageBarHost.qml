import QtQuick
import Vantrel

// Draws MessageBar's messages floating at the bottom of the window, above the
// page stack and every popup, in the look of the page on top. One per
// window: wherever it is declared, it moves itself to the window's root item,
// where it can stack above the popups' overlay. Needs no controls module, so
// the root can hold it from the first frame.
Item {
    id: host

    readonly property bool active: MessageBar.activeHost === host
    // The dark look is only asked for while the main screen is on top, so
    // the first frame does not build it.
    readonly property appTheme theme: MessageBar.dark ? Themes.dark : CoachTheme.light
    readonly property Item windowRoot: host.Window.contentItem

    anchors.fill: parent
    // The overlay that holds popups stacks at 1000001.
    z: 2000000
    onWindowRootChanged: {
        if (host.windowRoot && host.parent !== host.windowRoot)
            host.parent = host.windowRoot;
    }
    Component.onCompleted: MessageBar.attachHost(host)
    Component.onDestruction: MessageBar.detachHost(host)

    Rectangle {
        id: bar
        objectName: "messageBar"
        readonly property bool shown: host.active && MessageBar.shown
        readonly property string text: MessageBar.text

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        height: Math.max(48, label.implicitHeight + 28)
        radius: host.theme.messageBarRadius
        color: MessageBar.color.valid ? MessageBar.color : host.theme.messageBarBackground
        opacity: shown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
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
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }
    }
}
