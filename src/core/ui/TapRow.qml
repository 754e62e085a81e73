import QtQuick
import QtQuick.Controls.Material
import Vantrel

// A tappable list row with hover and press highlights. Lighter than the
// style's item delegate, whose ripple costs memory in proportion to the
// row's width; children lay themselves out inside the padded area.
Item {
    id: row

    default property alias content: body.data
    property real leftPadding: 16
    property real rightPadding: 16
    readonly property bool hovered: mouse.containsMouse
    readonly property bool pressed: mouse.pressed
    readonly property bool dark: Material.theme === Material.Dark
    signal clicked

    Rectangle {
        anchors.fill: parent
        color: CryptoTheme.withOpacity(row.dark ? "white" : "black", row.pressed ? 0.1 : row.hovered ? 0.05 : 0)
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: row.clicked()
    }

    // Above the press area, so controls inside (switches) take their own taps.
    Item {
        id: body
        anchors.fill: parent
        anchors.leftMargin: row.leftPadding
        anchors.rightMargin: row.rightPadding
    }
}
