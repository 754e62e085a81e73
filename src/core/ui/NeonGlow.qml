import QtQuick
import Vantrel

// Paints a boxShadow (glow or drop shadow) for a rounded box. Fill the box it
// belongs to and declare it before the box so it lies underneath.
Item {
    id: root

    property boxShadow shadow
    property real cornerRadius: 0
    readonly property shadowLayout placement: Effects.shadowLayout(width, height, shadow, cornerRadius)

    ShaderEffect {
        x: root.placement.area.x
        y: root.placement.area.y
        width: root.placement.area.width
        height: root.placement.area.height
        visible: root.placement.visible

        readonly property size itemSize: Qt.size(width, height)
        readonly property rect box: root.placement.box
        readonly property real radius: root.placement.radius
        readonly property real sigma: root.placement.sigma
        readonly property color color: root.shadow.color

        fragmentShader: "qrc:/Vantrel/shaders/box_shadow.frag.qsb"
    }
}
