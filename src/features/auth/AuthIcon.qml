import QtQuick

// A Material Icons glyph by its ligature name ("fitness_center", "email").
Text {
    id: icon
    property string name
    property int size: 24

    text: icon.name
    font.family: iconFont.font.family
    font.pixelSize: icon.size
    width: icon.size
    height: icon.size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter

    FontLoader {
        id: iconFont
        source: "qrc:/Vantrel/fonts/MaterialIcons-Regular.ttf"
    }
}
