import QtQuick
import Vantrel
import QtQuick.Controls
import QtQuick.Layouts

// "Pole wymagane" with its switch, shared by both field dialogs.
RowLayout {
    id: row
    property alias checked: toggle.checked
    property string subtitle

    spacing: 12

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Label {
            id: title
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: "Pole wymagane"
            color: Colors.grey900
            font.pixelSize: Type.bodyLarge
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            visible: row.subtitle !== ""
            text: row.subtitle
            color: Colors.grey400
            font.pixelSize: Type.caption
        }
    }
    Switch {
        id: toggle
        objectName: row.objectName + "Switch"
        Accessible.name: title.text
        Accessible.description: row.subtitle
    }
}
