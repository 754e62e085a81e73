import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// An outlined button with a leading icon, both in one colour.
Button {
    id: button

    property string iconName
    property color tint: Colors.primaryBlue
    property real cornerRadius: 12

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
        // Thicker while the keyboard is on it.
        border.width: button.visualFocus ? 2 : 1
    }
}
