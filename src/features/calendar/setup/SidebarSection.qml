import QtQuick
import Vantrel

// One box of the calendar's set-up column: an icon and a title over the
// section's lines. While the section's list loads it shows a small progress
// indicator, "Błąd" when the list failed, and its empty text when the list
// is empty; the lines themselves are the section's own children.
Rectangle {
    id: section

    required property string iconName
    required property string title
    // The provider of the section's list: its state decides what is shown.
    required property StreamValue provider
    required property string emptyText
    property bool empty: false
    // An item at the right of the header (the gyms' add button).
    property alias headerTrailing: trailing.data
    default property alias lines: linesColumn.data
    // An item under the lines, shown once the list has loaded, also when
    // it is empty (the slot types' add button).
    property alias footer: footerItem.data

    // The latest error wins; before the first list there is only the
    // indicator; a reload keeps the list shown.
    readonly property bool failed: provider.hasError
    readonly property bool ready: !failed && provider.hasValue

    width: parent ? parent.width : 280
    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: Colors.sectionNavy
    border.color: Qt.rgba(1, 1, 1, 0.1)

    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 12

        Item {
            width: parent.width
            height: Math.max(24, trailing.childrenRect.height)
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: section.iconName
                    size: 18
                    color: "white"
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: section.title
                    color: "white"
                    font.pixelSize: Type.body
                    font.bold: true
                }
            }
            Item {
                id: trailing
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: childrenRect.width
                height: childrenRect.height
            }
        }

        ProgressSpinner {
            objectName: section.objectName + "Loading"
            visible: !section.failed && !section.ready
            size: 20
            strokeWidth: 2
            color: Colors.cyan500
        }
        Text {
            objectName: section.objectName + "Error"
            textFormat: Text.PlainText
            visible: section.failed
            text: DisplayText.failedList()
            color: Colors.red500
            font.pixelSize: Type.caption
        }
        Text {
            objectName: section.objectName + "Empty"
            textFormat: Text.PlainText
            visible: section.ready && section.empty
            text: section.emptyText
            color: Qt.rgba(1, 1, 1, 0.54)
            font.pixelSize: Type.caption
        }
        Column {
            id: linesColumn
            width: parent.width
            visible: section.ready && !section.empty
            spacing: 4
        }
        Item {
            id: footerItem
            width: parent.width
            height: childrenRect.height
            visible: section.ready && children.length > 0
        }
    }
}
