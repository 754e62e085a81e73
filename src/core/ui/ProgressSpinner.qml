import QtQuick
import Vantrel

// An indeterminate circular progress indicator of any size and stroke: a
// three-quarter arc painted once and turned by an animator. Canvas keeps the
// first screen free of extra QML modules.
Item {
    id: spinner

    property real size: 36
    property real strokeWidth: 4
    property color color: Colors.primaryBlue
    property bool running: visible

    implicitWidth: size
    implicitHeight: size

    Canvas {
        id: arc
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            ctx.strokeStyle = spinner.color;
            ctx.lineWidth = spinner.strokeWidth;
            ctx.lineCap = "round";
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, (Math.min(width, height) - spinner.strokeWidth) / 2, 0, 1.5 * Math.PI);
            ctx.stroke();
        }

        RotationAnimator on rotation  {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: spinner.running
        }
    }

    onColorChanged: arc.requestPaint()
    onStrokeWidthChanged: arc.requestPaint()
}
