import QtQuick
import Vantrel

// The keyboard's focus on a control: a 2 px ring just outside it (or just
// inside, for rows that fill a clipped list) in the look's focus colour,
// over a 1 px halo of the other look's colour, so the ring shows on any
// ground, a blue bar of the light look included. The control says when:
// `visualFocus` for controls of the style, `activeFocus` for items the
// pointer never gives the keys to. Needs no controls module.
Item {
    id: ring
    objectName: "focusRing"

    property bool shown: false
    property bool dark: true
    // The control's own corner radius; the ring follows it at its distance.
    property real cornerRadius: 0
    // How far outside the control the ring's outer edge lies; negative: inside.
    property real outset: 4
    // The ring's colour; the look's unless a control of its own sets one.
    property color color: dark ? Colors.focusRingDark : Colors.focusRingLight
    readonly property color haloColor: dark ? Colors.focusRingLight : Colors.focusRingDark

    anchors.fill: parent
    anchors.margins: -outset
    visible: shown
    z: 1000

    Rectangle {
        objectName: "focusHalo"
        anchors.fill: parent
        anchors.margins: -1
        radius: Math.max(0, ring.cornerRadius + ring.outset + 1)
        color: "transparent"
        border.width: 1
        border.color: ring.haloColor
    }
    Rectangle {
        objectName: "focusRingLine"
        anchors.fill: parent
        radius: Math.max(0, ring.cornerRadius + ring.outset)
        color: "transparent"
        border.width: 2
        border.color: ring.color
    }
}
