import QtQuick

// A transient message along the bottom edge, shown for four seconds.
Rectangle {
    id: bar
    property alias text: label.text
    property int duration: 4000

    function show(message: string) {
        label.text = message;
        bar.visible = true;
        hideTimer.restart();
    }

    visible: false
    color: "#323232"
    radius: 4
    height: label.implicitHeight + 28
    width: Math.min(parent ? parent.width - 32 : 600, 600)

    Text {
        id: label
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        verticalAlignment: Text.AlignVCenter
        color: "white"
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }

    Timer {
        id: hideTimer
        interval: bar.duration
        onTriggered: bar.visible = false
    }
}
