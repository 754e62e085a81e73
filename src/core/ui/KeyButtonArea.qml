import QtQuick

// Makes the item it fills a button that the keyboard reaches as well as the
// pointer: Tab stops on it, Return, Enter and Space press it, and a ring shows
// while it has focus. For screens that load no controls module.
Item {
    id: area

    // What a screen reader announces.
    property string name
    property real ringRadius: 0
    property color ringColor: "white"
    signal activated

    function press() {
        if (area.enabled)
            area.activated();
    }

    anchors.fill: parent
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: area.name
    Accessible.focusable: true
    Accessible.onPressAction: area.press()
    Keys.onReturnPressed: area.press()
    Keys.onEnterPressed: area.press()
    Keys.onSpacePressed: area.press()

    TapHandler {
        onTapped: area.press()
    }

    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        anchors.margins: -4
        radius: area.ringRadius + 4
        color: "transparent"
        border.width: 2
        border.color: area.ringColor
        visible: area.activeFocus
    }
}
