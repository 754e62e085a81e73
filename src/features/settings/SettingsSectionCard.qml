pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Vantrel

// A titled group of settings tiles on one card, divided by indented rules.
Column {
    id: section

    property string title
    property var tiles: []
    signal tileTapped(string action)

    readonly property appTheme theme: Themes.of(Material.theme === Material.Dark)

    spacing: 12

    Text {
        objectName: "sectionTitle"
        text: section.title
        color: Colors.grey600
        font.family: section.theme.titleMedium.family
        font.pixelSize: section.theme.titleMedium.pixelSize
        font.weight: Font.DemiBold
    }

    SurfaceCard {
        width: section.width
        height: tileColumn.implicitHeight

        Column {
            id: tileColumn
            width: parent.width

            Repeater {
                model: section.tiles
                delegate: Column {
                    id: row
                    required property var modelData
                    required property int index
                    width: tileColumn.width

                    SettingsTile {
                        width: parent.width
                        tileKey: row.modelData.key
                        iconName: row.modelData.icon
                        title: row.modelData.title
                        subtitle: row.modelData.subtitle
                        control: row.modelData.control
                        switchOn: row.modelData.switchOn
                        switchEnabled: row.modelData.switchEnabled
                        tapAction: row.modelData.action
                        onTap: section.tileTapped(row.modelData.action)
                    }
                    Rectangle {
                        visible: row.index < section.tiles.length - 1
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
