import QtQuick

// A small circular progress indicator: a rotating three-quarter arc. Drawn
// with Canvas so the first screen needs no extra QML module.
Item {
    id: spinner
    property color color: "#0D0D28"
    property real strokeWidth: 2

    implicitWidth: 20
    implicitHeight: 20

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
            ctx.arc(width / 2, height / 2, (Math.min(width, height) - spinner.strokeWidth) / 2,
                    0, 1.5 * Math.PI);
            ctx.stroke();
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: spinner.visible
        }
    }
    onColorChanged: arc.requestPaint()
}
