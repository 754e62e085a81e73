import QtQuick
import Vantrel

// A layer effect: the item over a blurred, tinted copy of its own shape, the
// soft glow or shadow behind text and icons. Paints past the item's edges so
// the shadow is not cut.
Item {
    id: root

    property var source
    property color color: "transparent"
    property real blurRadius: 0
    property real offsetX: 0
    property real offsetY: 0
    readonly property real margin: Effects.softShadowMargin(blurRadius, offsetX, offsetY)

    ShaderEffect {
        anchors.fill: parent
        anchors.margins: -root.margin

        readonly property var source: root.source
        readonly property size itemSize: Qt.size(width, height)
        readonly property size sourceSize: Qt.size(root.width, root.height)
        readonly property real margin: root.margin
        readonly property real sigma: Effects.sigma(root.blurRadius)
        readonly property point offset: Qt.point(root.offsetX, root.offsetY)
        readonly property color color: root.color

        fragmentShader: "qrc:/Vantrel/shaders/soft_shadow.frag.qsb"
    }
}
