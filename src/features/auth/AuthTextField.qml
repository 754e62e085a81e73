import QtQuick
import Vantrel

// A filled field with a leading icon and a label that floats when the field
// has focus or text.
Rectangle {
    id: field
    property string label
    property string iconName
    property bool password: false
    property alias text: input.text
    property alias input: input
    readonly property bool floating: input.activeFocus || input.text.length > 0

    signal accepted

    implicitHeight: 56
    radius: 12
    color: Qt.rgba(1, 1, 1, 0.1)
    border.width: input.activeFocus ? 2 : 1
    border.color: input.activeFocus ? Colors.neonCyan : Qt.rgba(1, 1, 1, 0.2)

    MaterialIcon {
        id: icon
        icon: field.iconName
        color: Qt.rgba(1, 1, 1, 0.7)
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
    }

    Text {
        id: labelText
        textFormat: Text.PlainText
        text: field.label
        color: Qt.rgba(1, 1, 1, 0.7)
        font.pixelSize: field.floating ? Type.caption : Type.bodyLarge
        x: input.x
        y: field.floating ? 6 : (field.height - height) / 2
        Behavior on y { NumberAnimation { duration: 120 } }
    }

    TextInput {
        id: input
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 24
        height: 24
        verticalAlignment: TextInput.AlignVCenter
        color: "white"
        selectionColor: Colors.neonCyan
        selectedTextColor: Colors.deepNavy
        font.pixelSize: Type.bodyLarge
        clip: true
        activeFocusOnTab: true
        selectByMouse: true
        echoMode: field.password ? TextInput.Password : TextInput.Normal
        passwordCharacter: "•"
        inputMethodHints: field.password ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                                         : Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        onAccepted: field.accepted()
        // Read by its label; a screen reader reads (a password as its mask)
        // and sets what is typed. ControlAccess says "password" from the echo
        // mode: Accessible.passwordEdit would also blank the name.
        Accessible.role: Accessible.EditableText
        Accessible.name: field.label
        ControlAccess.exposed: true
    }

    TapHandler {
        onTapped: input.forceActiveFocus()
    }
}
