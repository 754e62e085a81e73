import QtQuick
import Vantrel

// A rounded box filled with a diagonal gradient (top left to bottom right)
// and an optional border. Rectangle alone only paints vertical or
// horizontal gradients.
Item {
    id: root

    property list<color> colors
    property list<real> stops
    property real radius: 0
    property color borderColor: "transparent"
    property real borderWidth: 0

    GradientFill {
        anchors.fill: parent
        colors: root.colors
        stops: root.stops
        radius: root.radius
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
