import QtQuick
import Vantrel

// Makes the item it fills a button that the keyboard and a screen reader
// reach as well as the pointer: Tab stops on it, Return, Enter and Space
// press it, its name and press are on the accessibility tree, and a ring
// shows while it has the keys. For screens that load no controls module;
// the pointer never gives it the keys, so the ring is the keyboard's.
Item {
    id: area

    // What a screen reader announces.
    property string name
    property real ringRadius: 0
    // How far beyond the item the ring lies; negative inside it, for items
    // that fill a clipped list.
    property real ringOutset: 4
    // The ring's colour: the look's own unless a control sets one.
    property bool dark: true
    property color ringColor: dark ? Colors.focusRingDark : Colors.focusRingLight
    signal activated

    function press() {
        if (area.enabled)
            area.activated();
    }
    // The press a screen reader asks for (ControlAccess lists it once).
    function accessiblePressAction() {
        area.press();
    }

    anchors.fill: parent
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: area.name
    Accessible.focusable: true
    ControlAccess.exposed: true
    Keys.onReturnPressed: area.press()
    Keys.onEnterPressed: area.press()
    Keys.onSpacePressed: area.press()

    TapHandler {
        onTapped: area.press()
    }

    FocusRing {
        shown: area.activeFocus
        dark: area.dark
        color: area.ringColor
        cornerRadius: area.ringRadius
        outset: area.ringOutset
    }
}
