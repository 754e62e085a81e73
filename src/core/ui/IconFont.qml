pragma Singleton
import QtQuick

// The Material Icons font, loaded once for the whole program.
QtObject {
    readonly property FontLoader loader: FontLoader {
        source: "qrc:/Vantrel/fonts/MaterialIcons-Regular.ttf"
    }
    readonly property string family: loader.font.family
}
