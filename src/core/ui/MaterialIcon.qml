import QtQuick
import Vantrel

// One glyph of the Material Icons font, named by its ligature ("refresh").
Text {
    textFormat: Text.PlainText
    property string icon
    property real size: 24

    text: icon
    font.family: IconFont.family
    font.pixelSize: size
    font.weight: Font.Normal
    font.letterSpacing: 0
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    renderType: Text.QtRendering
    Accessible.ignored: true
}
