import QtQuick
import Vantrel

// A clickable field of a dark dialog that opens a picker: a rounded box that
// lightens under the pointer. Tab stops on it and Return, Enter or Space
// open it like a click; a ring shows its focus. Its content is given by the
// user, and `name` is what a screen reader announces.
Rectangle {
    id: box

    property alias name: keys.name

    signal clicked

    height: 52
    radius: 12
    color: hover.hovered ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(1, 1, 1, 0.05)
    border.color: Qt.rgba(1, 1, 1, 0.2)

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    KeyButtonArea {
        id: keys
        ringRadius: box.radius
        onActivated: box.clicked()
    }
}
