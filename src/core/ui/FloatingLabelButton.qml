import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// A floating action button with an icon and a label, raised over the page.
Button {
    id: button

    // Whether the ring sits on a dark ground (the theme's, unless the
    // control stands on a bar of its own colour).
    property bool ringOnDark: Material.theme === Material.Dark
    property string iconName
    property color fillColor: Colors.floatingButtonNavy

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

    implicitHeight: 56
    leftPadding: 20
    rightPadding: 24
    Material.foreground: "white"

    background: Rectangle {
        radius: 16
        color: button.down ? Qt.lighter(button.fillColor, 1.3) : (button.hovered ? Qt.lighter(button.fillColor, 1.15) : button.fillColor)
        border.color: Qt.rgba(1, 1, 1, 0.08)
    }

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
                size: 22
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

    FocusRing {
        shown: button.visualFocus
        dark: button.ringOnDark
        cornerRadius: 16
    }
}
