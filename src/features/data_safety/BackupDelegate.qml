import QtQuick
import Vantrel

// One copy in the restore list: when it was taken, its size and what it holds.
TapRow {
    id: row

    required property string path
    required property string dateText
    required property string sizeText
    required property string countsText
    required property bool readable
    // The dialog's text colour: the list is drawn in its theme.
    property color textColor: Colors.onSurfaceLight

    objectName: "backup_" + dateText
    implicitHeight: 64
    enabled: readable
    opacity: readable ? 1 : 0.5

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
            width: parent.width
            text: row.dateText
            color: row.textColor
            font.pixelSize: 16
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: row.countsText
            color: Colors.grey600
            font.pixelSize: 14
            elide: Text.ElideRight
        }
    }

    Text {
        id: size
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: row.sizeText
        color: Colors.grey600
        font.pixelSize: 14
    }
}
