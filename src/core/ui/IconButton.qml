import QtQuick
import QtQuick.Controls
import Vantrel

// A round icon-only button with an optional tooltip.
ToolButton {
    id: button

    property string iconName
    property color iconColor: "white"
    property real iconSize: 24
    property string tooltip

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
}
