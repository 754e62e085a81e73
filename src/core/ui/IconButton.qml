import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// A round icon-only button with an optional tooltip. A screen reader reads
// the tooltip as its name, or `name` where it has none.
ToolButton {
    id: button

    // Whether the ring sits on a dark ground (the theme's, unless the
    // control stands on a bar of its own colour).
    property bool ringOnDark: Material.theme === Material.Dark
    property string iconName
    property color iconColor: "white"
    property real iconSize: 24
    property string tooltip
    // A short name for a button without a tooltip.
    property string name

    // A screen reader's press (the style's buttons ignore it in Qt 6.4).
    function accessiblePressAction() {
        if (button.enabled)
            button.clicked();
    }

    implicitWidth: 40
    implicitHeight: 40
    padding: 8

    contentItem: MaterialIcon {
        icon: button.iconName
        size: button.iconSize
        color: button.iconColor
        opacity: button.enabled ? 1 : 0.38
    }

    ToolTip.visible: hovered && tooltip.length > 0
    // own text: the callers' fixed words
    ToolTip.text: tooltip
    ToolTip.delay: 500

    Accessible.name: tooltip.length > 0 ? tooltip : name
    ControlAccess.exposed: true
    // Return and Enter press it as Space does.
    Keys.onReturnPressed: button.accessiblePressAction()
    Keys.onEnterPressed: button.accessiblePressAction()

    FocusRing {
        shown: button.visualFocus
        dark: button.ringOnDark
        cornerRadius: Math.min(button.width, button.height) / 2
        outset: 2
    }
}
