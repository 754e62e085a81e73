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
    // Only the bar in sight is the host's: elsewhere the pointer (the wheel
    // over an open dialog's list above all) reaches what lies beneath.
    containmentMask: QtObject {
        function contains(point: point): bool {
            return bar.visible && point.x >= bar.x && point.x <= bar.x + bar.width && point.y >= bar.y
                   && point.y <= bar.y + bar.height;
        }
    }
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
        readonly property int serial: MessageBar.serial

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

        // A message that follows another in the same bar fades in, so the
        // coach sees that a new one has come.
        onSerialChanged: {
            if (bar.visible) {
                entry.restart();
                announcement.announce();
            }
        }
        NumberAnimation {
            id: entry
            targets: [badge, label]
            property: "opacity"
            from: 0
            to: 1
            duration: 200
        }

        // The message as a screen reader meets it: an alert, announced when
        // the bar appears and again for each message that follows in it
        // (hidden and shown at once, which the eye never sees).
        Item {
            id: announcement
            objectName: "messageAnnouncement"
            anchors.fill: parent
            Accessible.role: Accessible.AlertMessage
            Accessible.name: MessageBar.text

            function announce() {
                announcement.visible = false;
                announcement.visible = true;
            }

            // A leading emoji sits on a light disc: a red "❌" on the red bar, a
            // green "✅" on the green one would otherwise hardly show.
            Rectangle {
                id: badge
                objectName: "messageBarBadge"
                visible: MessageBar.badge !== ""
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                radius: 14
                color: "white"

                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: MessageBar.badge
                    font.pixelSize: Type.bodyLarge
                }
            }

            Text {
                id: label
                objectName: "messageBarText"
                textFormat: Text.PlainText
                anchors.left: badge.visible ? badge.right : parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: badge.visible ? 10 : 16
                anchors.rightMargin: 16
                text: MessageBar.body
                color: host.theme.messageBarForeground
                font.pixelSize: Type.body
                wrapMode: Text.Wrap
            }
        }
    }
}
