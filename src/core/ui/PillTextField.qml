import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// A fully rounded, filled text field without outline (search and message
// inputs), with an optional leading icon. It has no label: a screen reader
// reads its hint as its name.
TextField {
    id: field

    // Whether the ring sits on a dark ground (the theme's, unless the
    // control stands on a bar of its own colour).
    property bool ringOnDark: Material.theme === Material.Dark
    property string leadingIcon
    property color fillColor: Colors.grey50

    color: Colors.grey900
    placeholderTextColor: Colors.grey500
    font.pixelSize: Type.body
    leftPadding: leadingIcon.length > 0 ? 48 : 20
    rightPadding: 20
    topPadding: 12
    bottomPadding: 12
    verticalAlignment: TextInput.AlignVCenter
    Accessible.name: field.placeholderText
    ControlAccess.exposed: true

    background: Rectangle {
        implicitHeight: 48
        radius: 24
        color: field.fillColor

        MaterialIcon {
            visible: field.leadingIcon.length > 0
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            icon: field.leadingIcon
            size: 20
            color: Colors.grey600
        }
    }

    // It has no outline to thicken: the ring shows the keyboard's focus.
    FocusRing {
        shown: field.activeFocus && (field.focusReason === Qt.TabFocusReason || field.focusReason === Qt.BacktabFocusReason)
        dark: field.ringOnDark
        cornerRadius: 24
        outset: 2
    }
}
