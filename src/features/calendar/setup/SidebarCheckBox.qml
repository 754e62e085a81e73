import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// The set-up column's small check box, cyan when ticked. It always shows the
// stored state (`checked` is bound to it) and only asks for the change: the
// box turns once the store has it, and stays put when the write fails.
//
// Its box and tick are plain rectangles: the style's own indicator brings an
// image, and with it a texture pipeline, into a screen that draws no other
// image.
CheckBox {
    id: box

    // Asks the store for the new state and returns the write in flight
    // (CalendarCommands'); nothing more is asked until that write is through.
    property var request: wanted => null

    implicitWidth: 24
    implicitHeight: 24
    padding: 3
    // Checkable, so a screen reader reads a check box with its state, but a
    // click's next state is the one shown: only the store turns it.
    checkable: true
    nextCheckState: () => box.checkState
    Material.accent: Colors.cyan500

    indicator: Rectangle {
        x: box.leftPadding + (box.availableWidth - width) / 2
        y: box.topPadding + (box.availableHeight - height) / 2
        implicitWidth: 18
        implicitHeight: 18
        radius: 2
        color: box.checked ? box.Material.accentColor : "transparent"
        border.width: box.checked ? 0 : 2
        border.color: box.enabled ? box.Material.secondaryTextColor : box.Material.hintTextColor

        // The hover and press halo.
        Rectangle {
            anchors.centerIn: parent
            width: 28
            height: 28
            radius: 14
            z: -1
            visible: box.enabled && (box.down || box.visualFocus || box.hovered)
            color: box.checked ? box.Material.highlightedRippleColor : box.Material.rippleColor
        }
        // The tick: two white strokes turned about their lower ends, which
        // meet at (7.2, 11.8).
        Item {
            anchors.fill: parent
            visible: box.checked

            TickStroke {
                y: 7.8
                height: 5.2
                rotation: -45
            }
            TickStroke {
                y: 2.8
                height: 10.2
                rotation: 45
            }
        }
    }

    component TickStroke: Rectangle {
        x: 6
        width: 2.4
        transformOrigin: Item.Bottom
        antialiasing: true
        color: "white"
    }

    CommandGate {
        id: requestGate
    }

    onClicked: requestGate.run(() => box.request(!box.checked))
}
