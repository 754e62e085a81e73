import QtQuick
import Vantrel

// One copy in the restore list: when it was taken, its size and what it holds.
TapRow {
    id: row

    required property string path
    required property string dateText
    required property string kindText
    required property string sizeText
    required property string countsText
    required property bool readable
    // The dialog's text colour: the list is drawn in its theme.
    property color textColor: Colors.onSurfaceLight

    objectName: "backup_" + dateText
    implicitHeight: kindText.length > 0 ? 82 : 64
    enabled: readable
    opacity: readable ? 1 : 0.5
    activeFocusOnTab: readable
    Accessible.role: Accessible.Button
    Accessible.name: row.dateText + (row.kindText.length > 0 ? " " + row.kindText : "") + ", " + row.countsText + ", " + row.sizeText
    Accessible.focusable: readable
    // Return chooses the copy rather than answering the dialog around it.
    Keys.onShortcutOverride: event => event.accepted = event.key === Qt.Key_Return || event.key === Qt.Key_Enter

    MaterialIcon {
        id: leading
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        icon: "history"
        size: 24
        color: Colors.primaryBlue
    }

    Column {
        anchors.left: leading.right
        anchors.leftMargin: 16
        anchors.right: size.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: row.dateText
            color: row.textColor
            font.pixelSize: Type.bodyLarge
            elide: Text.ElideRight
        }
        Text {
            objectName: "backupKind"
            textFormat: Text.PlainText
            width: parent.width
            visible: text.length > 0
            text: row.kindText
            color: Colors.orange400
            font.pixelSize: Type.caption
            elide: Text.ElideRight
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: row.countsText
            color: Colors.grey600
            font.pixelSize: Type.body
            elide: Text.ElideRight
        }
    }

    Text {
        id: size
        textFormat: Text.PlainText
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: row.sizeText
        color: Colors.grey600
        font.pixelSize: Type.body
    }
}
