import QtQuick
import Vantrel

// A booking or blocked time in the week view, tinted with its colour and
// placed by its fractions of the day column and the axis. Few items: a busy
// week draws eighty of them on every page. A booking is a list item to a
// screen reader, pressed as a click opens it; blocked time is read as text.
Rectangle {
    id: block

    required property string blockId
    required property int day
    required property real blockTop
    required property real blockHeight
    required property real blockLeft
    required property real blockWidth
    required property color blockColor
    required property color fillColor
    required property string title
    required property string timeText
    required property string spokenName

    property real columnWidth: 0
    property real axisHeight: 0
    // A booking, which opens; blocked time does not.
    property bool opens: false

    signal opened
    // Too short for two lines (half an hour on a long axis): the time
    // follows the title on its line instead of being cut off below it.
    readonly property bool oneLine: height < 3 + titleText.implicitHeight + 1 + timeLine.implicitHeight + 2

    x: (day + blockLeft) * columnWidth + 2
    y: blockTop * axisHeight + 1
    width: Math.max(blockWidth * columnWidth - 4, 0)
    height: Math.max(blockHeight * axisHeight - 2, 4)
    radius: 6
    color: fillColor
    clip: true
    Accessible.role: block.opens ? Accessible.ListItem : Accessible.StaticText
    Accessible.name: block.spokenName
    Accessible.focusable: block.opens
    Accessible.onPressAction: {
        if (block.opens)
            block.opened();
    }

    Rectangle {
        objectName: "weekBlockBar"
        width: 4
        height: parent.height
        radius: 2
        color: block.blockColor
    }
    Text {
        id: titleText
        textFormat: Text.PlainText
        x: 10
        y: block.oneLine ? Math.max(0, (block.height - height) / 2) : 3
        width: block.oneLine ? Math.min(implicitWidth, block.width - 14) : block.width - 14
        text: block.title
        color: "white"
        font.pixelSize: Type.caption
        font.weight: FontWeights.demiBold
        elide: Text.ElideRight
    }
    Text {
        id: timeLine
        textFormat: Text.PlainText
        x: block.oneLine ? titleText.x + titleText.width + 6 : 10
        y: block.oneLine ? titleText.y + titleText.baselineOffset - baselineOffset : 3 + titleText.height + 1
        width: Math.max(0, block.width - x - 4)
        text: block.timeText
        color: Qt.rgba(1, 1, 1, 0.7)
        font.pixelSize: Type.small
        elide: Text.ElideRight
    }
}
