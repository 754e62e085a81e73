import QtQuick
import Qt5Compat.GraphicalEffects
import Vantrel

// Paints a boxShadow (glow or drop shadow) for a rounded box. Fill the box it
// belongs to and declare it before the box so it lies underneath.
Item {
    id: root

    property boxShadow shadow
    property real cornerRadius: 0

    RectangularGlow {
        x: root.shadow.offsetX - root.shadow.spreadRadius
        y: root.shadow.offsetY - root.shadow.spreadRadius
        width: root.width + 2 * root.shadow.spreadRadius
        height: root.height + 2 * root.shadow.spreadRadius
        visible: root.shadow.color.a > 0 && root.shadow.blurRadius > 0
        color: root.shadow.color
        glowRadius: root.shadow.blurRadius / 2
        spread: 0.2
        cornerRadius: root.cornerRadius + glowRadius
    }
}
