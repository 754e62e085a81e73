import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// One settings row: icon, title, optional subtitle, and a switch, a chevron
// (when tapping does something or may later) or nothing. A screen reader
// reads the row by its title and subtitle; its switch is named by the title
// too and is not a Tab stop of its own (the row is).
TapRow {
    id: tile

    property string tileKey
    property string iconName
    property string title
    property string subtitle
    property string control: "chevron"
    property bool switchOn: false
    property bool switchEnabled: true
    signal tap

    objectName: "tile_" + tileKey
    implicitHeight: subtitle.length > 0 ? 72 : 56
    leftPadding: 16
    rightPadding: 16
    name: tile.title
    description: tile.subtitle
    onClicked: tile.tap()

    MaterialIcon {
        id: leading
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        icon: tile.iconName
        size: 24
        color: Colors.primaryBlue
    }

    Column {
        anchors.left: leading.right
        anchors.leftMargin: 16
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: "tileTitle"
            textFormat: Text.PlainText
            width: parent.width
            text: tile.title
            color: tile.dark ? "white" : Colors.onSurfaceLight
            font.pixelSize: Type.bodyLarge
            elide: Text.ElideRight
        }
        Text {
            objectName: "tileSubtitle"
            textFormat: Text.PlainText
            width: parent.width
            visible: tile.subtitle.length > 0
            text: tile.subtitle
            color: tile.dark ? Qt.rgba(1, 1, 1, 0.6) : Colors.grey600
            font.pixelSize: Type.body
            elide: Text.ElideRight
        }
    }

    // Only the control the tile shows is made: a switch per row would cost
    // far more than the row itself.
    Loader {
        id: trailing
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: tile.control === "switch" ? switchControl : tile.control === "chevron" ? chevronControl : null
    }
    // A Loader makes its item in a context of its own, so the control takes
    // the tile's values through bindings rather than by id.
    Binding {
        target: trailing.item
        property: "shownOn"
        value: tile.switchOn
        when: tile.control === "switch"
    }
    Binding {
        target: trailing.item
        property: "enabled"
        value: tile.switchEnabled
        when: tile.control === "switch"
    }
    Binding {
        target: trailing.item
        property: "tileTitle"
        value: tile.title
        when: tile.control === "switch"
    }
    Binding {
        target: trailing.item
        property: "color"
        value: tile.dark ? Qt.rgba(1, 1, 1, 0.6) : Colors.grey600
        when: tile.control === "chevron"
    }

    Component {
        id: switchControl
        // Shown in its position but not bound to any setting yet: input
        // is felt (press, hover) and the position stays.
        Switch {
            objectName: "tileSwitch"
            property bool shownOn
            property string tileTitle
            checkable: false
            checked: shownOn
            padding: 0
            focusPolicy: Qt.NoFocus
            Accessible.role: Accessible.CheckBox
            Accessible.name: tileTitle
            // Read as checked or not, and as disabled where it cannot move.
            ControlAccess.exposed: true
            // The handle's drop shadow is a layer of its own, about a
            // megabyte of texture per switch; on the dark card it is unseen.
            Component.onCompleted: indicator.Material.elevation = 0
            // Dragging the handle can still flip it; put it back.
            onCheckedChanged: {
                if (checked !== shownOn)
                    checked = shownOn;
            }
        }
    }
    Component {
        id: chevronControl
        MaterialIcon {
            objectName: "tileChevron"
            icon: "chevron_right"
            size: 24
        }
    }
}
