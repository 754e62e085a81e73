import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// A text button with a leading icon, both in one colour.
Button {
    id: button

    property string iconName
    property color tint: Colors.primaryBlue

    // A screen reader's press (the style's buttons ignore it in Qt 6.4).
    function accessiblePressAction() {
        if (button.enabled)
            button.clicked();
    }

    // Read by its text, with its state and press (ControlAccess).
    Accessible.name: button.text
    ControlAccess.exposed: true
    // Return and Enter press it as Space does.
    Keys.onReturnPressed: button.accessiblePressAction()
    Keys.onEnterPressed: button.accessiblePressAction()

    flat: true

    FocusRing {
        target: button.background
        shown: button.visualFocus
        dark: button.Material.theme === Material.Dark
        cornerRadius: 4
        outset: 2
    }

    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        Row {
            anchors.centerIn: parent
            spacing: 6
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                icon: button.iconName
                size: 18
                color: button.tint
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                color: button.tint
                font.pixelSize: Type.body
                font.weight: FontWeights.medium
            }
        }
    }
}
