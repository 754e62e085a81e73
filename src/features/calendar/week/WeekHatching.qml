import QtQuick
import Vantrel

// Diagonal stripes over blocked time in the week view.
ShaderEffect {
    property color color: Colors.tint(Colors.grey500, 0.35)
    property real spacing: 10
    property real lineWidth: 2
    readonly property size itemSize: Qt.size(width, height)

    fragmentShader: "qrc:/Vantrel/shaders/hatching.frag.qsb"
}
