import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// An outlined button with a leading icon, both in one colour.
Button {
    id: button

    // Whether the ring sits on a dark ground (the theme's, unless the
    // control stands on a bar of its own colour).
    property bool ringOnDark: Material.theme === Material.Dark
    property string iconName
    property color tint: Colors.primaryBlue
    property real cornerRadius: 12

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
    implicitHeight: 48
    Material.foreground: tint

    // No ids inside: the control makes its content item late.
    contentItem: Item {
        // From the row's own size: a size from childrenRect moves the
        // centred row, which changes childrenRect again.
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight

        Row {
            spacing: 8
            anchors.centerIn: parent

            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                icon: button.iconName
                size: 20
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

    background: Rectangle {
        radius: button.cornerRadius
        color: CryptoTheme.withOpacity(button.tint, button.pressed ? 0.12 : button.hovered ? 0.06 : 0)
        border.color: button.tint
        border.width: 1
    }

    FocusRing {
        shown: button.visualFocus
        dark: button.ringOnDark
        cornerRadius: button.cornerRadius
        outset: 2
    }
}
