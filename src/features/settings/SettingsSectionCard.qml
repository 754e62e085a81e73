pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Vantrel

// A titled group of settings tiles on one card, divided by indented rules.
Column {
    id: section

    required property string title
    // A model of tiles (roles key, icon, title, subtitle, control, switchOn,
    // switchEnabled, action).
    required property var tiles
    signal tileTapped(int action)

    readonly property appTheme theme: Themes.of(Material.theme === Material.Dark)

    spacing: 12

    Text {
        objectName: "sectionTitle"
        textFormat: Text.PlainText
        text: section.title
        color: Colors.grey600
        font.family: section.theme.titleMedium.family
        font.pixelSize: section.theme.titleMedium.pixelSize
        font.weight: FontWeights.demiBold
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    SurfaceCard {
        width: section.width
        height: tileColumn.implicitHeight

        Column {
            id: tileColumn
            width: parent.width

            Repeater {
                id: tileRepeater
                model: section.tiles
                delegate: Column {
                    id: row
                    required property string key
                    required property string icon
                    required property string title
                    required property string subtitle
                    required property string control
                    required property bool switchOn
                    required property bool switchEnabled
                    required property int action
                    required property int index
                    width: tileColumn.width

                    SettingsTile {
                        width: parent.width
                        tileKey: row.key
                        iconName: row.icon
                        title: row.title
                        subtitle: row.subtitle
                        control: row.control
                        switchOn: row.switchOn
                        switchEnabled: row.switchEnabled
                        onTap: section.tileTapped(row.action)
                    }
                    Rectangle {
                        visible: row.index < tileRepeater.count - 1
                        x: 56
                        width: parent.width - 56
                        height: 1
                        color: Colors.grey200
                    }
                }
            }
        }
    }
}
