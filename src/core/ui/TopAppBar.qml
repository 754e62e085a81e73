import QtQuick
import QtQuick.Controls.Material
import Vantrel

// A screen's top bar: the title on the left, action buttons (the children)
// on the right, in the colours of the theme around it.
Item {
    id: bar

    property string title
    property color titleColor: theme.appBarForeground
    default property alias actions: actionRow.data
    readonly property appTheme theme: Themes.of(Material.theme === Material.Dark)

    implicitHeight: 56

    Rectangle {
        anchors.fill: parent
        color: bar.theme.appBarBackground
    }

    Text {
        objectName: "appBarTitle"
        textFormat: Text.PlainText
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: bar.title
        color: bar.titleColor
        font: bar.theme.appBarTitle
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
    }
}
