import QtQuick
import QtQuick.Controls
import Vantrel

// An entry of a set-up line's dark menu, with an icon.
MenuItem {
    id: item

    property string label
    property string iconName
    property color tint: "white"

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
            size: 18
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
