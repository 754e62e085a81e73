pragma Singleton
import QtQuick

// The fixed colours that more than one screen uses, by name. The values are
// the screens' own; a colour used in one place only stays a literal there.
QtObject {
    readonly property color primaryBlue: "#1565C0"
    readonly property color infoBlue: "#2196F3"
    readonly property color neonCyan: "#00D4FF"
    readonly property color deepNavy: "#0D0D28"
    readonly property color errorRed: "#E53935"
    readonly property color red500: "#F44336"
    readonly property color successGreen: "#4CAF50"
    readonly property color orange400: "#FFA726"
    readonly property color orange500: "#FF9800"
    readonly property color onSurfaceLight: "#1C1B1F"
    readonly property color grey50: "#FAFAFA"
    readonly property color grey100: "#F5F5F5"
    readonly property color grey200: "#EEEEEE"
    readonly property color grey300: "#E0E0E0"
    readonly property color grey400: "#BDBDBD"
    readonly property color grey500: "#9E9E9E"
    readonly property color grey600: "#757575"
    readonly property color grey700: "#616161"
    readonly property color grey900: "#212121"
}
