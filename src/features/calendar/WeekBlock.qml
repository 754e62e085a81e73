import QtQuick
import Vantrel

// A booking (tinted with its status colour) or blocked time (grey, hatched)
// in the week view, placed by its fractions of the day column and the axis.
Item {
    id: block

    required property string blockId
    required property int day
    required property real blockTop
    required property real blockHeight
    required property real blockLeft
    required property real blockWidth
    required property color blockColor
    required property string title
    required property string timeText
    required property bool continuesBefore
    required property bool continuesAfter

    // Blocked time: hatched and quieter.
    property bool muted: false
    property real columnWidth: 0
    property real axisHeight: 0

    x: (day + blockLeft) * columnWidth + 2
    y: blockTop * axisHeight + 1
    width: Math.max(blockWidth * columnWidth - 4, 0)
    height: Math.max(blockHeight * axisHeight - 2, 4)

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: block.blockColor
        opacity: block.muted ? 0.14 : 0.3
    }
    WeekHatching {
        anchors.fill: parent
        visible: block.muted
    }
    Rectangle {
        objectName: "weekBlockBar"
        width: 4
        height: parent.height
        radius: 2
        color: block.blockColor
    }
    Column {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 4
        anchors.topMargin: 3
        clip: true
        spacing: 1

        Text {
            width: parent.width
            text: block.title
            color: "white"
            font.pixelSize: 12
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: block.timeText
            color: Qt.rgba(1, 1, 1, 0.7)
            font.pixelSize: 11
            elide: Text.ElideRight
        }
    }
    MaterialIcon {
        anchors.right: parent.right
        anchors.top: parent.top
        visible: block.continuesBefore
        icon: "expand_less"
        size: 14
        color: Qt.rgba(1, 1, 1, 0.7)
    }
    MaterialIcon {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: block.continuesAfter
        icon: "expand_more"
        size: 14
        color: Qt.rgba(1, 1, 1, 0.7)
    }
}
