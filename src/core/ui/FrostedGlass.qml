import QtQuick
import Vantrel

// The frosted-glass layer of glass cards: the backdrop gradient that lies
// behind this item, cut to a rounded box, so it covers what the card's own
// glow paints underneath. A blur of a linear gradient is that gradient (to
// within a level at its stops), so the gradient is painted as it is, with
// no copy of the backdrop taken. Draws nothing when no backdrop is set.
Item {
    id: root

    property real cornerRadius: 0
    readonly property GradientFill backdrop: Backdrop.item as GradientFill

    ScenePositionTracker {
        id: tracker
        item: root
        relativeTo: root.backdrop
    }

    GradientFill {
        id: fill
        anchors.fill: parent
        visible: root.backdrop !== null && fill.stopSet.count > 0 && root.width > 0 && root.height > 0
        colors: root.backdrop ? root.backdrop.colors : []
        stops: root.backdrop ? root.backdrop.stops : []
        start: Qt.point(-tracker.position.x, -tracker.position.y)
        end: root.backdrop ? Qt.point(root.backdrop.end.x - tracker.position.x, root.backdrop.end.y - tracker.position.y) : Qt.point(0, 0)
        radius: root.cornerRadius
    }
}
