import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.MainScreen

// The top bar's update button: checks for a newer version, or, once one is
// known, opens the update prompt. Stays tappable while a check runs. To the
// keyboard and a screen reader it is a button named by its tooltip.
Item {
    id: root

    property updateButtonLook look
    signal tap

    // The press a screen reader asks for.
    function accessiblePressAction() {
        root.tap();
    }

    implicitWidth: content.implicitWidth + 20
    implicitHeight: 38

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: root.look.tooltip
    Accessible.focusable: true
    ControlAccess.exposed: true
    Keys.onReturnPressed: root.tap()
    Keys.onEnterPressed: root.tap()
    Keys.onSpacePressed: root.tap()

    NeonGlow {
        anchors.fill: parent
        visible: root.look.hasUpdate
        shadow: root.look.glow
        cornerRadius: 12
    }

    GradientBox {
        anchors.fill: parent
        radius: 12
        colors: [root.look.backgroundStart, root.look.backgroundEnd]
        borderColor: root.look.borderColor
        borderWidth: 1
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6

        Item {
            width: 18
            height: 18
            anchors.verticalCenter: parent.verticalCenter

            ProgressSpinner {
                objectName: "updateSpinner"
                anchors.centerIn: parent
                visible: root.look.showSpinner
                size: 16
                strokeWidth: 2
                color: Themes.preset.primary
            }
            MaterialIcon {
                objectName: "updateIcon"
                visible: !root.look.showSpinner
                icon: root.look.icon
                size: 18
                color: root.look.iconColor
            }
        }

        Item {
            objectName: "updateDot"
            visible: root.look.showDot
            width: 8
            height: 8
            anchors.verticalCenter: parent.verticalCenter

            NeonGlow {
                anchors.fill: parent
                shadow: root.look.dotGlow
                cornerRadius: 4
            }
            Rectangle {
                anchors.fill: parent
                radius: 4
                color: root.look.dotColor
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tap()
    }

    // The pointer never gives the button the keys: the ring is the keyboard's.
    FocusRing {
        shown: root.activeFocus
        cornerRadius: 12
    }

    ToolTip {
        id: tip
        objectName: "updateTooltip"
        visible: mouse.containsMouse
        delay: 500
        text: root.look.tooltip
        // The style's own is rich text when the text looks like HTML (a path
        // of the settings file may).
        contentItem: Text {
            textFormat: Text.PlainText
            text: tip.text
            font: tip.font
            wrapMode: Text.Wrap
            color: tip.Material.foreground
        }
    }
}
