import QtQuick
import QtQuick.Controls
import Vantrel

// A fully rounded, filled text field without outline (search and message
// inputs), with an optional leading icon.
TextField {
    id: field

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
}
