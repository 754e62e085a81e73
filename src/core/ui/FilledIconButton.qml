import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// A filled button in a given colour with a white icon and white text.
Button {
    id: button

    // Whether the ring sits on a dark ground (the theme's, unless the
    // control stands on a bar of its own colour).
    property bool ringOnDark: Material.theme === Material.Dark
    property string iconName
    property color fillColor: Colors.infoBlue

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

    implicitHeight: 48
    highlighted: true
    Material.accent: fillColor
    Material.foreground: "white"

    // No ids inside: the control makes its content item late. Sized from the
    // row's own size: a size from childrenRect moves the centred row, which
    // changes childrenRect again.
    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        Row {
            anchors.centerIn: parent
            spacing: 8
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                icon: button.iconName
                size: 20
                color: "white"
                visible: button.iconName.length > 0
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                color: "white"
                font.pixelSize: Type.body
                font.weight: FontWeights.demiBold
            }
        }
    }

    // Around the style's background, which sits inside the button's height.
    FocusRing {
        target: button.background
        shown: button.visualFocus
        dark: button.ringOnDark
        cornerRadius: 4
        outset: 3
    }
}
