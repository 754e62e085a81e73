import QtQuick
import QtQuick.Shapes

// A small circular progress indicator drawn as a rotating arc.
Item {
    id: spinner
    property color color: "#0D0D28"
    property real strokeWidth: 2

    implicitWidth: 20
    implicitHeight: 20

    Shape {
        layer.enabled: true
        layer.samples: 4
        anchors.fill: parent
        ShapePath {
            strokeColor: spinner.color
            strokeWidth: spinner.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: spinner.width / 2
                centerY: spinner.height / 2
                radiusX: (spinner.width - spinner.strokeWidth) / 2
                radiusY: (spinner.height - spinner.strokeWidth) / 2
                startAngle: 0
                sweepAngle: 270
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: spinner.visible
        }
    }
}
