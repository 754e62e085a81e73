import QtQuick
import QtQuick.Controls.Material
import Vantrel

// A tappable list row with hover and press highlights. Lighter than the
// style's item delegate, whose ripple costs memory in proportion to the
// row's width; children lay themselves out inside the padded area. To the
// keyboard and a screen reader it is a list item: a Tab stop that Return,
// Enter and Space press, with a name, a description and whether it is the
// chosen one.
Item {
    id: row

    default property alias content: body.data
    property real leftPadding: 16
    property real rightPadding: 16
    // What a screen reader reads: the row's name, then its description.
    property string name
    property string description
    // Whether the row is the chosen one of its list (the open conversation).
    property bool selected: false
    readonly property bool hovered: mouse.containsMouse
    readonly property bool pressed: mouse.pressed
    readonly property bool dark: Material.theme === Material.Dark
    signal clicked

    // The press a screen reader asks for (none reaches a disabled row).
    function accessiblePressAction() {
        row.clicked();
    }

    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: row.name
    Accessible.description: row.description
    Accessible.focusable: true
    Accessible.selected: row.selected
    ControlAccess.exposed: true
    // Return, Enter and Space press it. The general handler, so a row type
    // that handles one of these keys itself is not pressed twice.
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true;
            row.clicked();
        }
    }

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

    // Inside the row: rows fill lists that clip at their edges. The pointer
    // never gives the row the keys, so the ring is the keyboard's.
    FocusRing {
        shown: row.activeFocus
        dark: row.dark
        outset: -2
        cornerRadius: 6
    }
}
