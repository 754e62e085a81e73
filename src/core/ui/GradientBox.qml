import QtQuick
import Qt5Compat.GraphicalEffects

// A rounded box filled with a diagonal gradient (top left to bottom right)
// and an optional border. Rectangle alone only paints vertical or
// horizontal gradients.
Item {
    id: root

    property Gradient gradient
    property real radius: 0
    property color borderColor: "transparent"
    property real borderWidth: 0

    Rectangle {
        id: shape
        anchors.fill: parent
        radius: root.radius
        visible: false
    }

    LinearGradient {
        anchors.fill: parent
        visible: root.gradient !== null
        source: shape
        start: Qt.point(0, 0)
        end: Qt.point(width, height)
        gradient: root.gradient
        cached: false
    }

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: "transparent"
        border.color: root.borderColor
        border.width: root.borderWidth
        visible: root.borderWidth > 0
    }
}
