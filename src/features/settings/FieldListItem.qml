import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel
import Vantrel.Settings

// One field's row in a section: drag handle, label with type badge and
// required mark, the key, and the hide/show, edit and delete buttons.
// Dragging the handle reports the pointer in the parent's coordinates; the
// section decides where the row lands. To the keyboard the row is a Tab stop
// before its buttons, and Ctrl+Up / Ctrl+Down there or on a button ask to
// move it a place (`moveRequested`); a screen reader reads it as a list item
// named by its label.
Rectangle {
    id: item
    required property questionnaireField field
    readonly property bool custom: FieldForms.isCustomKey(item.field.fieldKey)
    readonly property var typeInfo: FieldCatalog._getTypeInfo(item.field.fieldType)
    readonly property color typeColor: item.typeInfo.color
    // Vertical displacement while the row is dragged.
    property real dragOffset: 0
    readonly property bool dragging: handleArea.pressed

    signal edit
    signal toggleVisibility
    // "delete" is reserved in QML, hence onRemove.
    signal remove
    signal dragMoved(real y)
    signal dropped
    // Ctrl+Up (-1) or Ctrl+Down (1).
    signal moveRequested(int offset)

    objectName: "fieldListItem_" + item.field.fieldKey
    implicitHeight: 64
    radius: 8
    color: item.field.isVisible ? "white" : Colors.tint(Colors.grey50, 0.5)
    border.width: 1
    border.color: item.field.isVisible ? Colors.tint(Colors.grey500, 0.2)
                                       : Colors.tint(Colors.orange400, 0.3)
    z: item.dragging ? 10 : 0
    transform: Translate {
        y: item.dragOffset
    }

    // The pointer never gives the row the keys, so its ring is the keyboard's.
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: item.field.label
    Accessible.description: FieldCatalog.rowDescription(item.field.fieldType, item.field.isRequired,
                                                        item.field.isVisible)
    Accessible.focusable: true
    Keys.onPressed: event => {
        if (event.modifiers !== Qt.ControlModifier)
            return;
        if (event.key === Qt.Key_Up)
            item.moveRequested(-1);
        else if (event.key === Qt.Key_Down)
            item.moveRequested(1);
        else
            return;
        event.accepted = true;
    }

    FocusRing {
        shown: item.activeFocus
        dark: false
        cornerRadius: item.radius
        outset: 2
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        MaterialIcon {
            objectName: "dragHandle"
            icon: "drag_handle"
            color: Colors.grey400
            MouseArea {
                id: handleArea
                property real startY
                anchors.fill: parent
                anchors.margins: -6
                cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                preventStealing: true
                onPressed: mouse => handleArea.startY = handleArea.mapToItem(item.parent, mouse.x,
                                                                             mouse.y).y
                onPositionChanged: mouse => {
                    const y = handleArea.mapToItem(item.parent, mouse.x, mouse.y).y;
                    item.dragOffset = y - handleArea.startY;
                    item.dragMoved(y);
                }
                onReleased: {
                    item.dropped();
                    item.dragOffset = 0;
                }
                onCanceled: item.dragOffset = 0
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                // Shrinks (and elides) when space runs out, never grows.
                Label {
                    objectName: "fieldLabel"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth) + 1
                    text: item.field.label
                    elide: Text.ElideRight
                    font.pixelSize: Type.body
                    font.weight: FontWeights.medium
                    font.strikeout: !item.field.isVisible
                    color: item.field.isVisible ? Colors.grey900 : Colors.grey400
                }
                Rectangle {
                    objectName: "typeBadge"
                    readonly property string text: badgeText.text
                    implicitWidth: badgeRow.implicitWidth + 12
                    implicitHeight: 20
                    radius: 4
                    color: Qt.rgba(item.typeColor.r, item.typeColor.g, item.typeColor.b, 0.1)
                    Row {
                        id: badgeRow
                        anchors.centerIn: parent
                        spacing: 4
                        MaterialIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: item.typeInfo.icon
                            size: 12
                            color: item.typeColor
                        }
                        Label {
                            id: badgeText
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            text: item.typeInfo.text
                            font.pixelSize: Type.small
                            font.weight: FontWeights.medium
                            color: item.typeColor
                        }
                    }
                }
                Rectangle {
                    objectName: "requiredMark"
                    visible: item.field.isRequired
                    implicitWidth: 18
                    implicitHeight: 18
                    radius: 4
                    color: Colors.tint(Colors.errorRed, 0.1)
                    Label {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: "*"
                        color: Colors.errorRed
                        font.pixelSize: Type.caption
                        font.bold: true
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            Label {
                objectName: "fieldKey"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                elide: Text.ElideRight
                text: item.field.fieldKey
                font.family: "monospace"
                font.pixelSize: Type.small
                color: Colors.grey400
            }
        }

        IconButton {
            objectName: "visibilityButton"
            iconName: item.field.isVisible ? "visibility" : "visibility_off"
            iconColor: item.field.isVisible ? Colors.successGreen : Colors.orange400
            tooltip: item.field.isVisible ? "Ukryj" : "Pokaż"
            onClicked: item.toggleVisibility()
        }
        IconButton {
            objectName: "editButton"
            iconName: "edit"
            iconColor: Colors.primaryBlue
            tooltip: "Edytuj"
            onClicked: item.edit()
        }
        IconButton {
            objectName: "deleteButton"
            visible: item.custom
            iconName: "delete"
            iconColor: Colors.errorRed
            tooltip: "Usuń"
            onClicked: item.remove()
        }
    }
}
