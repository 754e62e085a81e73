import QtQuick
import QtQuick.Controls
import Vantrel

// One choice of a group in a pop-up menu (a filter, a sort): a tick marks
// the chosen one, and a screen reader reads it as checked.
MenuItem {
    id: item

    property string label
    property bool chosen: false

    Accessible.name: item.label
    Accessible.checkable: true
    Accessible.checked: item.chosen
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
            icon: item.chosen ? "check" : ""
            size: 20
            color: Colors.primaryBlue
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: item.label
            color: Colors.grey900
            font.pixelSize: Type.body
            font.weight: item.chosen ? FontWeights.medium : Font.Normal
        }
    }
}
