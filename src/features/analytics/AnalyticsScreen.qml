pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// "Statystyki": a fixed overview with zero figures and empty chart areas.
// It reads no data; the period menu and the export button do nothing yet.
Item {
    id: screen
    objectName: "analyticsScreen"

    readonly property appTheme theme: Themes.of(Material.theme === Material.Dark)

    TopAppBar {
        id: appBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: "Analytics"

        IconButton {
            id: periodButton
            objectName: "periodButton"
            iconName: "calendar_today"
            name: "Wybierz okres"
            onClicked: periodMenu.get().open()
            ControlAccess.expandable: true
            ControlAccess.expanded: periodMenu.popup !== null && periodMenu.popup.opened

            LazyPopup {
                id: periodMenu
                owner: periodButton
                component: Menu {
                    objectName: "periodMenu"
                    y: periodButton.height

                    Repeater {
                        model: [{
                                "label": "This Week",
                                "value": "week"
                            }, {
                                "label": "This Month",
                                "value": "month"
                            }, {
                                "label": "This Quarter",
                                "value": "quarter"
                            }, {
                                "label": "This Year",
                                "value": "year"
                            }]
                        delegate: MenuItem {
                            id: periodItem
                            required property var modelData
                            objectName: "period_" + modelData.value
                            ControlAccess.exposed: true
                            // A screen reader's press: the style's buttons do not act on it in Qt 6.4.
                            function accessiblePressAction() {
                                if (periodItem.enabled)
                                    periodItem.clicked();
                            }
                            // own text: the fixed list above
                            text: modelData.label
                        }
                    }
                }
            }
        }
        IconButton {
            objectName: "exportButton"
            iconName: "download"
            tooltip: "Export Report"
        }
    }

    Flickable {
        id: scroller
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: content.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: VerticalScrollBar {}

        Column {
            id: content
            x: 24
            y: 24
            width: scroller.width - 48
            spacing: 16

            Text {
                textFormat: Text.PlainText
                text: "Performance Overview"
                color: screen.theme.onSurface
                font: screen.theme.titleLarge
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Grid {
                id: cards
                readonly property real cardWidth: (width - 2 * spacing) / 3
                width: parent.width
                columns: 3
                spacing: 16

                AnalyticsCard {
                    width: cards.cardWidth
                    height: cards.cardWidth / 2
                    title: "Total Workouts"
                    value: "0"
                    trend: "+0%"
                    isPositive: true
                    icon: "fitness_center"
                    color: Colors.primaryBlue
                }
                AnalyticsCard {
                    width: cards.cardWidth
                    height: cards.cardWidth / 2
                    title: "Client Retention"
                    value: "0%"
                    trend: "+0%"
                    isPositive: true
                    icon: "people"
                    color: Colors.green800
                }
                AnalyticsCard {
                    width: cards.cardWidth
                    height: cards.cardWidth / 2
                    title: "Avg Completion Rate"
                    value: "0%"
                    trend: "+0%"
                    isPositive: true
                    icon: "check_circle"
                    color: Colors.infoBlue
                }
            }

            Item {
                width: 1
                height: 8
            }
            Text {
                textFormat: Text.PlainText
                text: "Workout Trends"
                color: screen.theme.onSurface
                font: screen.theme.titleLarge
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            ChartPlaceholder {
                width: parent.width
                height: 300
                title: "No data available"
                subtitle: "Charts will appear when clients complete workouts"
                icon: "bar_chart"
            }

            Item {
                width: 1
                height: 8
            }
            Text {
                textFormat: Text.PlainText
                text: "Client Progress"
                color: screen.theme.onSurface
                font: screen.theme.titleLarge
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            ChartPlaceholder {
                width: parent.width
                height: 200
                title: "No client data yet"
                subtitle: "Client progress will be displayed here"
                icon: "table_chart"
            }
        }
    }
    // Tab to a part scrolled out of view scrolls it in.
    FocusFollower {
        flickable: scroller
    }
}
