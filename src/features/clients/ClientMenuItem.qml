import QtQuick
import QtQuick.Controls
import Vantrel

// A pop-up menu entry with an icon; reports its value when chosen.
MenuItem {
    id: item

    property string value
    property string label
    property string iconName
    property color tint: Colors.grey900

    signal chosen(string value)

    onTriggered: chosen(value)
    Accessible.name: item.label
    ControlAccess.exposed: true
    // A screen reader's press: the style's buttons do not act on it in Qt 6.4.
    function accessiblePressAction() {
        if (item.enabled)
            item.clicked();
    }
    contentItem: Row {
        spacing: 12
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: item.iconName
            size: 20
            color: item.tint
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: item.label
            color: item.tint
            font.pixelSize: Type.body
        }
    }
}
