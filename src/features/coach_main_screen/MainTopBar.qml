pragma ComponentBehavior: Bound
import QtQuick
import Vantrel
import Vantrel.MainScreen

// The main screen's top bar: brand, the six section buttons, the update
// button and the version badge.
Item {
    id: bar

    required property colorPreset preset
    required property int sectionIndex
    required property updateButtonLook updateLook
    required property string version
    required property string pendingBadge
    // Whether Ctrl+1 … Ctrl+6 select the sections.
    property bool shortcutsEnabled: true
    signal sectionTapped(int index)
    signal updateTapped
    // Asks every section button to read the pointer's position again.
    signal hoverRecheck

    readonly property real fixedWidth: brand.width + 16 + coach.width + 16 + updateButton.width + 12 + versionBadge.width + 48
    readonly property real navSpacerWidth: MainScreenStyle.navSpacerWidth(width - fixedWidth, navRow.implicitWidth)
    readonly property real navRowWidth: MainScreenStyle.navRowWidth(width - fixedWidth, navRow.implicitWidth)

    implicitHeight: 76

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop {
                position: 0
                color: MainScreenStyle.topBarColor(bar.preset.primary, 0)
            }
            GradientStop {
                position: 0.5
                color: MainScreenStyle.topBarColor(bar.preset.primary, 1)
            }
            GradientStop {
                position: 1
                color: MainScreenStyle.topBarColor(bar.preset.primary, 2)
            }
        }
    }
    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: MainScreenStyle.topBarTopBorder()
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 2
        color: MainScreenStyle.topBarBottomBorder(bar.preset.primary)
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 24
        anchors.verticalCenter: parent.verticalCenter

        Item {
            id: brand
            objectName: "brandBadge"
            width: 48
            height: 48
            anchors.verticalCenter: parent.verticalCenter

            NeonGlow {
                anchors.fill: parent
                shadow: CryptoTheme.neonGlow(bar.preset.primary)
                cornerRadius: 12
            }
            GradientBox {
                anchors.fill: parent
                radius: 12
                colors: bar.preset.gradientColors
            }
            MaterialIcon {
                anchors.centerIn: parent
                icon: "fitness_center"
                size: 24
                color: "white"
            }
        }

        Item {
            width: 16
            height: 1
        }

        // The lettering masks the preset's gradient, which spans a fixed 150
        // by 70 area whatever the text's own size.
        Text {
            id: coach
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            objectName: "coachTitle"
            text: "COACH"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            font.pixelSize: CoachTheme.light.titleLarge.pixelSize
            font.bold: true
            font.letterSpacing: 2
            color: "white"
            layer.enabled: true
            layer.effect: GradientFill {
                colors: bar.preset.gradientColors
                end: Qt.point(150, 70)
                maskBySource: true
            }
        }

        Item {
            width: bar.navSpacerWidth
            height: 1
        }

        Flickable {
            id: navScroller
            objectName: "navScroller"
            width: bar.navRowWidth
            height: bar.height
            anchors.verticalCenter: parent.verticalCenter
            contentWidth: navRow.implicitWidth
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            WheelHandler {
                objectName: "navWheel"
                target: null
                onWheel: event => navScroller.contentX = MainScreenStyle.wheelScrolledX(navScroller.contentX, navScroller.contentWidth, navScroller.width, event.angleDelta, event.pixelDelta)
            }

            Row {
                id: navRow
                objectName: "navTabs"
                height: parent.height
                spacing: 8
                leftPadding: 8
                rightPadding: 8
                // The six section buttons are the tabs of one list.
                Accessible.role: Accessible.PageTabList
                Accessible.name: "Sekcje"

                Repeater {
                    model: MainSections.sections

                    delegate: Item {
                        id: slot
                        required property string icon
                        required property string selectedIcon
                        required property string label
                        required property int index
                        readonly property bool selected: index === bar.sectionIndex

                        width: navButton.implicitWidth
                        height: navButton.implicitHeight
                        anchors.verticalCenter: parent.verticalCenter

                        GlassNavButton {
                            id: navButton
                            objectName: "navButton" + slot.index
                            anchors.fill: parent
                            icon: slot.selected ? slot.selectedIcon : slot.icon
                            label: slot.label
                            isSelected: slot.selected
                            color: bar.preset.primary
                            description: slot.index === MainSections.Calendar && bar.pendingBadge.length > 0 ? "Oczekujące rezerwacje: " + bar.pendingBadge : ""
                            onTap: bar.sectionTapped(slot.index)
                        }

                        Connections {
                            target: bar
                            function onHoverRecheck() {
                                navButton.recheckHover();
                            }
                        }

                        // Ctrl+1 for the first section, … Ctrl+6 for the last.
                        Shortcut {
                            sequence: "Ctrl+" + (slot.index + 1)
                            enabled: bar.shortcutsEnabled
                            onActivated: bar.sectionTapped(slot.index)
                        }

                        CountBadge {
                            objectName: "pendingBadge"
                            visible: slot.index === MainSections.Calendar && bar.pendingBadge.length > 0
                            text: bar.pendingBadge
                            anchors.top: parent.top
                            anchors.right: parent.right
                            anchors.topMargin: -4
                            anchors.rightMargin: -4
                        }
                    }
                }
            }
        }

        Item {
            width: 16
            height: 1
        }

        UpdateButton {
            id: updateButton
            objectName: "updateButton"
            anchors.verticalCenter: parent.verticalCenter
            look: bar.updateLook
            onTap: bar.updateTapped()
        }

        Item {
            width: 12
            height: 1
        }

        Rectangle {
            id: versionBadge
            objectName: "versionBadge"
            anchors.verticalCenter: parent.verticalCenter
            width: versionText.implicitWidth + 24
            height: versionText.implicitHeight + 12
            radius: 20
            color: Qt.rgba(1, 1, 1, 0.15)
            border.color: Qt.rgba(1, 1, 1, 0.3)
            border.width: 1

            Text {
                id: versionText
                objectName: "versionText"
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: MainScreenStyle.versionText(bar.version)
                color: "white"
                font.pixelSize: Type.caption
                font.weight: FontWeights.demiBold
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
