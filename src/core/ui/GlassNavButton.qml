pragma ComponentBehavior: Bound
import QtQuick
import Vantrel

// A section button of the top bar. Two linear progress values are animated
// (hover 200 ms, selection 300 ms); GlassNavStyle turns them, through their
// curves, into every drawn aspect of the frame. To the keyboard and a screen
// reader it is a page tab: a Tab stop that Return, Enter and Space press,
// named by its label and selected while its section is shown.
Item {
    id: root

    property string icon
    property string label
    property bool isSelected: false
    property color color: Colors.primaryBlue
    // Read after the name (the calendar's pending bookings).
    property string description
    // The tap; named after the handler the callers write (onTap).
    signal tap

    readonly property bool hovered: mouse.containsMouse
    property real hoverProgress: hovered ? 1 : 0
    // Starts at 1 when made selected: Behaviors do not animate the first value.
    property real selectionProgress: isSelected ? 1 : 0
    readonly property navButtonLook look: GlassNavStyle.resolve(color, isSelected, hovered, hoverProgress, selectionProgress)

    Behavior on hoverProgress  {
        NumberAnimation {
            duration: GlassNavStyle.hoverDuration
        }
    }
    Behavior on selectionProgress  {
        NumberAnimation {
            duration: GlassNavStyle.selectionDuration
        }
    }

    // The press a screen reader asks for.
    function accessiblePressAction() {
        root.tap();
    }

    // Reads again whether the pointer is over the button. A page that slides
    // in under a still pointer gets no hover events, so a button the slide
    // carried past the pointer would otherwise stay highlighted.
    function recheckHover() {
        mouse.visible = false;
        mouse.visible = true;
    }

    implicitWidth: content.implicitWidth + 32
    implicitHeight: 44
    scale: look.scale

    activeFocusOnTab: true
    Accessible.role: Accessible.PageTab
    Accessible.name: root.label
    Accessible.description: root.description
    Accessible.focusable: true
    Accessible.selectable: true
    Accessible.selected: root.isSelected
    ControlAccess.exposed: true
    Keys.onReturnPressed: root.tap()
    Keys.onEnterPressed: root.tap()
    Keys.onSpacePressed: root.tap()

    NeonGlow {
        anchors.fill: parent
        visible: root.look.showGlow
        shadow: root.look.glow
        cornerRadius: 12
    }

    GradientBox {
        anchors.fill: parent
        radius: 12
        colors: root.look.showBackground ? [root.look.backgroundStart, root.look.backgroundEnd] : []
        borderColor: root.look.borderColor
        borderWidth: root.look.borderWidth
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8

        MaterialIcon {
            objectName: "navIcon"
            anchors.verticalCenter: parent.verticalCenter
            icon: root.icon
            size: root.look.iconSize
            color: root.look.contentColor
            layer.enabled: root.look.showContentShadow
            layer.effect: SoftShadow {
                color: root.look.iconShadow.color
                blurRadius: root.look.iconShadow.blurRadius
            }
        }

        Text {
            objectName: "navLabel"
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            color: root.look.contentColor
            font.pixelSize: Type.label
            font.weight: root.look.labelWeight
            layer.enabled: root.look.showContentShadow
            layer.effect: SoftShadow {
                color: root.look.labelShadow.color
                blurRadius: root.look.labelShadow.blurRadius
            }
        }

        Item {
            objectName: "navDot"
            visible: root.look.showDot
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6

            NeonGlow {
                anchors.fill: parent
                shadow: root.look.dotGlow
                cornerRadius: 3
            }
            Rectangle {
                anchors.fill: parent
                radius: 3
                color: root.color
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tap()
    }

    // The pointer never gives the button the keys: the ring is the keyboard's.
    FocusRing {
        shown: root.activeFocus
        cornerRadius: 12
    }
}
