import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// An outlined text field with a leading icon. Its label sits inside the
// outline while the field is empty and unfocused, and floats onto the
// outline's top edge otherwise, so it still names the field once typed in.
// Fill, corners and outline follow the theme's input fields; the light
// theme, which draws no outline at rest, gets a grey one.
TextField {
    id: field

    property string label
    property string iconName
    readonly property appTheme theme: Themes.of(Material.theme === Material.Dark)
    // What the field sits on: the gap in the outline behind the floating label.
    property color surfaceColor: theme.dialogBackground
    readonly property bool floating: activeFocus || text.length > 0
    readonly property color muted: theme.dark ? Qt.rgba(1, 1, 1, 0.7) : Colors.grey600

    implicitHeight: 56
    leftPadding: iconName.length > 0 ? 44 : 16
    rightPadding: 16
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter
    color: theme.onSurface
    font.pixelSize: Type.bodyLarge
    // Read by its label; a screen reader reads and sets what is typed.
    Accessible.name: field.label
    ControlAccess.exposed: true

    background: Rectangle {
        implicitHeight: 56
        radius: field.theme.inputRadius
        color: field.theme.inputFill
        border.width: field.activeFocus ? field.theme.inputFocusedBorderWidth : 1
        border.color: field.activeFocus ? field.theme.inputFocusedBorder : field.theme.inputEnabledBorder.a > 0 ? field.theme.inputEnabledBorder : Colors.grey500
    }

    MaterialIcon {
        visible: field.iconName.length > 0
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        icon: field.iconName
        size: 20
        color: field.muted
    }
    // The gap in the outline's top edge under the floating label.
    Rectangle {
        visible: field.floating
        x: labelText.x - 4
        width: labelText.width + 8
        height: field.activeFocus ? field.theme.inputFocusedBorderWidth : 1
        color: field.surfaceColor
    }
    Text {
        id: labelText
        objectName: "fieldLabel"
        textFormat: Text.PlainText
        text: field.label
        x: field.floating ? 12 : field.leftPadding
        y: field.floating ? -height / 2 : (field.height - height) / 2
        font.family: field.font.family
        font.pixelSize: field.floating ? Type.caption : Type.bodyLarge
        color: field.activeFocus ? field.theme.inputFocusedBorder : field.muted
    }
}
