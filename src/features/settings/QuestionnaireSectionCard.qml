pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Vantrel

// One section of the editor: its header with counts and its fields, which
// can be reordered by their drag handles. The list grows with its rows and
// leaves scrolling to the page.
Item {
    id: card
    required property string key
    required property string title
    required property string icon
    required property int visibleCount
    required property int hiddenCount
    // The section's fields: a model with the role `field`.
    required property var fields
    // The dragged row and the gap it would drop into (0..count), or -1.
    property int dragFrom: -1
    property int dropGap: -1

    signal reorder(int oldIndex, int newIndex)
    // The keyboard's move of the row at `index` by `offset` places.
    signal moveField(int index, int offset)
    signal editField(var field)
    signal toggleField(var field)
    signal deleteField(var field)

    function _gapAt(y) {
        let gap = 0;
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.itemAt(i);
            if (row && row.y + row.height / 2 < y)
                gap = i + 1;
        }
        return gap;
    }
    function _dragTo(index, y) {
        card.dragFrom = index;
        card.dropGap = card._gapAt(y);
    }
    // Rows stand where the model put them before the caller looks (the
    // column places them only at the next frame otherwise).
    function placeRows() {
        rowColumn.forceLayout();
    }
    function _drop() {
        const from = card.dragFrom, gap = card.dropGap;
        card.dragFrom = -1;
        card.dropGap = -1;
        // A drop on either side of the row itself moves nothing.
        if (from >= 0 && gap >= 0 && gap !== from && gap !== from + 1)
            card.reorder(from, gap);
    }

    objectName: "sectionCard_" + card.key
    implicitHeight: cardBody.implicitHeight

    Rectangle {
        id: surface
        anchors.fill: parent
        radius: 12
        color: "white"
        layer.enabled: true
        layer.effect: ElevationEffect {
            elevation: 2
        }
    }

    ColumnLayout {
        id: cardBody
        width: parent.width
        spacing: 0

        Item {
            objectName: "sectionHeader"
            Layout.fillWidth: true
            implicitHeight: 56
            clip: true

            // Rounded at the top only: the lower corners are clipped away.
            Rectangle {
                width: parent.width
                height: parent.height + 12
                radius: 12
                color: Colors.tint(Colors.primaryBlue, 0.1)
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 12
                MaterialIcon {
                    icon: card.icon
                    color: Colors.primaryBlue
                }
                Label {
                    objectName: "sectionTitle"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: card.title
                    font.pixelSize: Type.bodyLarge
                    font.bold: true
                    color: Colors.grey900
                }
                Label {
                    objectName: "visibleCount"
                    textFormat: Text.PlainText
                    text: card.visibleCount + " pól"
                    font.pixelSize: Type.caption
                    color: Colors.grey600
                }
                Rectangle {
                    objectName: "hiddenCount"
                    readonly property string text: hiddenLabel.text
                    visible: card.hiddenCount > 0
                    implicitWidth: hiddenLabel.implicitWidth + 16
                    implicitHeight: 22
                    radius: 8
                    color: Colors.tint(Colors.orange400, 0.2)
                    Label {
                        id: hiddenLabel
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: card.hiddenCount + " ukrytych"
                        font.pixelSize: Type.small
                        color: Colors.orange400
                    }
                }
            }
        }

        Label {
            objectName: "emptySection"
            textFormat: Text.PlainText
            visible: rows.count === 0
            Layout.fillWidth: true
            Layout.topMargin: 24
            Layout.bottomMargin: 24
            horizontalAlignment: Text.AlignHCenter
            text: "Brak pól w tej sekcji"
            color: Colors.grey400
        }

        Item {
            visible: rows.count > 0
            Layout.fillWidth: true
            Layout.margins: 12
            implicitHeight: rowColumn.implicitHeight

            Column {
                id: rowColumn
                width: parent.width
                spacing: 8
                Accessible.role: Accessible.List
                Accessible.name: card.title
                Repeater {
                    id: rows
                    model: card.fields
                    delegate: FieldListItem {
                        id: row
                        required property int index
                        width: rowColumn.width
                        onDragMoved: y => card._dragTo(row.index, y)
                        onDropped: card._drop()
                        onMoveRequested: offset => card.moveField(row.index, offset)
                        onEdit: card.editField(row.field)
                        onToggleVisibility: card.toggleField(row.field)
                        onRemove: card.deleteField(row.field)
                    }
                }
            }

            // Where the dragged row would land.
            Rectangle {
                objectName: "dropIndicator"
                visible: card.dropGap >= 0 && card.dropGap !== card.dragFrom
                         && card.dropGap !== card.dragFrom + 1
                width: parent.width
                height: 2
                radius: 1
                color: Colors.primaryBlue
                y: {
                    if (card.dropGap < 0 || rows.count === 0)
                        return 0;
                    if (card.dropGap >= rows.count) {
                        const last = rows.itemAt(rows.count - 1);
                        return last ? last.y + last.height + 3 : 0;
                    }
                    const next = rows.itemAt(card.dropGap);
                    return next ? next.y - 5 : 0;
                }
            }
        }
    }
}
