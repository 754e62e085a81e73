pragma ComponentBehavior: Bound
import QtQuick
import Vantrel
import Vantrel.Dashboard

// A glowing shortcut to another section; to the keyboard and a screen
// reader a button named by its label.
Item {
    id: button

    property string icon
    property string label
    property color accent
    signal tap

    // The press a screen reader asks for.
    function accessiblePressAction() {
        button.tap();
    }

    readonly property bool hovered: mouse.containsMouse
    property real hover: hovered ? 1 : 0
    readonly property quickActionLook look: DashboardStyle.quickAction(accent, hover)

    Behavior on hover  {
        NumberAnimation {
            duration: DashboardStyle.hoverDuration
            easing.type: Easing.OutCubic
        }
    }

    implicitWidth: row.implicitWidth + 40
    implicitHeight: 52

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: button.label
    Accessible.focusable: true
    ControlAccess.exposed: true
    Keys.onReturnPressed: button.tap()
    Keys.onEnterPressed: button.tap()
    Keys.onSpacePressed: button.tap()

    NeonGlow {
        anchors.fill: parent
        shadow: button.look.glow
        cornerRadius: 14
    }
    GradientBox {
        anchors.fill: parent
        radius: 14
        borderColor: button.look.borderColor
        borderWidth: 1.5
        colors: [button.look.gradientStart, button.look.gradientEnd]
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 10

        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: button.icon
            size: 20
            color: button.accent
            layer.enabled: true
            layer.effect: SoftShadow {
                color: button.look.iconGlow
                blurRadius: 6
            }
        }
        Text {
            objectName: "quickActionLabel"
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            color: "white"
            font.pixelSize: Type.body
            font.weight: FontWeights.demiBold
            layer.enabled: button.hover > 0
            layer.effect: SoftShadow {
                color: button.look.labelGlow
                blurRadius: 8
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.tap()
    }

    // The pointer never gives the button the keys: the ring is the keyboard's.
    FocusRing {
        shown: button.activeFocus
        cornerRadius: 14
    }
}
