import QtQuick
import Vantrel

// A linear gradient of up to four stops from `start` (the top left) towards
// `end`, cut to a rounded box, or, with maskBySource, to the alpha of `source`
// (as a layer effect it paints the item's own shape, lettering included).
// Only the masked shader samples a texture: a shader effect gives each
// sampler it declares a blank texture of its own when nothing is set.
ShaderEffect {
    id: root

    property list<color> colors
    // One position per colour; empty spreads the stops evenly.
    property list<real> stops
    property point start: Qt.point(0, 0)
    property point end: Qt.point(width, height)
    property real radius: 0
    property bool maskBySource: false
    property var source: null

    readonly property shaderGradient stopSet: Effects.gradient(colors, stops)
    readonly property size itemSize: Qt.size(width, height)
    readonly property point direction: Qt.point(end.x - start.x, end.y - start.y)
    readonly property color color0: stopSet.color0
    readonly property color color1: stopSet.color1
    readonly property color color2: stopSet.color2
    readonly property color color3: stopSet.color3
    readonly property vector4d positions: stopSet.positions

    visible: stopSet.count > 0
    fragmentShader: maskBySource ? "qrc:/Vantrel/shaders/gradient_masked.frag.qsb" : "qrc:/Vantrel/shaders/gradient.frag.qsb"
}
