import QtQuick

// What the window's one focus ring draws (FocusRing places it): the ring's
// line and the halo just outside it.
Item {
    id: lines

    property real radius
    property color lineColor
    property color haloColor

    Rectangle {
        objectName: "focusHalo"
        anchors.fill: parent
        anchors.margins: -1
        radius: lines.radius + 1
        color: "transparent"
        border.width: 1
        border.color: lines.haloColor
    }
    Rectangle {
        objectName: "focusRingLine"
        anchors.fill: parent
        radius: lines.radius
        color: "transparent"
        border.width: 2
        border.color: lines.lineColor
    }
}
