pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.Dashboard

// "Pulpit": the greeting, four counters read once per run, quick actions
// that switch sections, and the (empty) recent activity.
Item {
    id: screen
    objectName: "dashboardScreen"

    readonly property AsyncValue stats: CoachProviders.dashboardStatsProvider
    readonly property appTheme theme: Themes.of(Material.theme === Material.Dark)

    TopAppBar {
        id: appBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: "Dashboard"
        titleColor: "white"

        IconButton {
            objectName: "notificationsButton"
            iconName: "notifications_none"
            iconColor: Qt.rgba(1, 1, 1, 0.7)
            name: "Powiadomienia"
        }
        Rectangle {
            objectName: "profileAvatar"
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            radius: 18
            color: Qt.rgba(1, 1, 1, 0.1)

            MaterialIcon {
                anchors.centerIn: parent
                icon: "person"
                size: 20
                color: Qt.rgba(1, 1, 1, 0.7)
            }
        }
        Item {
            width: 8
            height: 1
        }
    }

    Flickable {
        id: scroller
        objectName: "dashboardScroller"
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

            Text {
                textFormat: Text.PlainText
                text: "Witaj ponownie, Trenerze!"
                color: "white"
                font: screen.theme.headlineMedium
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item {
                width: 1
                height: 8
            }
            Text {
                textFormat: Text.PlainText
                text: "Oto Twój przegląd treningowy na dziś."
                color: Qt.rgba(1, 1, 1, 0.6)
                font: screen.theme.bodyLarge
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item {
                width: 1
                height: 32
            }

            StatGrid {
                width: content.width
                stats: screen.stats
            }

            Item {
                width: 1
                height: 32
            }
            Text {
                textFormat: Text.PlainText
                text: "Szybkie Akcje"
                color: "white"
                font: screen.theme.titleLarge
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item {
                width: 1
                height: 16
            }
            Flow {
                width: content.width
                spacing: 12

                Repeater {
                    model: DashboardStyle.quickActions
                    delegate: QuickActionButton {
                        id: action
                        required property int section
                        required icon
                        required label
                        required accent
                        objectName: "quickAction" + action.section
                        onTap: CoachProviders.selectedNavIndexProvider.value = action.section
                    }
                }
            }

            Item {
                width: 1
                height: 32
            }
            Text {
                textFormat: Text.PlainText
                text: "Ostatnia Aktywność"
                color: "white"
                font: screen.theme.titleLarge
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item {
                width: 1
                height: 16
            }
            RecentActivityCard {
                width: content.width
            }
        }
    }
    // Tab to a part scrolled out of view scrolls it in.
    FocusFollower {
        flickable: scroller
    }
}
