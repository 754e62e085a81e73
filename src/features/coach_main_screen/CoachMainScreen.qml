import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.Analytics
import Vantrel.Calendar
import Vantrel.Chat
import Vantrel.Clients
import Vantrel.Dashboard
import Vantrel.Settings
import Vantrel.MainScreen

// The page shown while a session exists: the preset-tinted gradient, the top
// bar, and below it the one selected section. Everything inside carries the
// dark theme built from the colour preset.
Item {
    id: screen
    objectName: "coachMainScreen"

    readonly property int sectionIndex: MainSections.clampIndex(CoachProviders.selectedNavIndexProvider.value)
    readonly property colorPreset preset: Themes.preset
    readonly property appTheme theme: Themes.dark
    readonly property list<color> backgroundColors: MainScreenStyle.backgroundColors(preset)
    readonly property var pendingCount: CalendarProviders.pendingBookingsCountProvider

    function selectSection(index: int) {
        CoachProviders.selectedNavIndexProvider.value = index;
    }

    MainScreenController {
        id: controller
        onUpToDate: MessageBar.success("✅ Już masz najnowszą wersję!", 2000)
        onUpdateProblem: text => MessageBar.error(text, 8000)
        onOpenUpdateDialog: info => DialogOpener.open(updateGate, updateDialog, screen, {
                "updateInfo": info
            })
    }
    // One prompt at a time.
    CommandGate {
        id: updateGate
    }

    // Messages take the look of the page on top: dark over the sections,
    // light over a pushed page.
    readonly property bool showsOwnPage: pageStack.depth <= 1
    onShowsOwnPageChanged: MessageBar.dark = showsOwnPage

    // Escape goes back from a pushed page; a dialog or sheet over it takes
    // the key first and closes itself.
    Shortcut {
        sequence: "Escape"
        enabled: !screen.showsOwnPage
        onActivated: {
            if (!pageStack.busy)
                pageStack.pop();
        }
    }

    Component.onCompleted: {
        Backdrop.item = background;
        MessageBar.dark = showsOwnPage;
        controller.start();
    }
    Component.onDestruction: {
        if (Backdrop.item === background)
            Backdrop.item = null;
        MessageBar.dark = false;
    }

    // Full pages (the questionnaire editor, later profiles and booking
    // details) are pushed here, over the whole main page and outside its
    // dark theme, so they get the light one.
    StackView {
        id: pageStack
        objectName: "pageStack"
        anchors.fill: parent
        // Every page and section below takes the controls' texts as written.
        font: Themes.controlsFont

        initialItem: Item {
            id: mainPage
            objectName: "mainScreenPage"

            // Back from a pushed page: the pointer may rest where the slide
            // carried a section button past it.
            StackView.onActivated: topBar.hoverRecheck()

            GradientFill {
                id: background
                objectName: "mainBackground"
                anchors.fill: parent
                colors: screen.backgroundColors
                stops: [0, 0.3, 0.7, 1]
            }

            // A Control, so the theme's font reaches every control inside.
            Pane {
                id: page
                anchors.fill: parent
                padding: 0
                background: null
                font.family: screen.theme.fontFamily

                Material.theme: Material.Dark
                Material.primary: screen.theme.primary
                Material.accent: screen.theme.primary
                Material.background: screen.theme.dialogBackground
                Material.foreground: screen.theme.onSurface

                MainTopBar {
                    id: topBar
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.right: parent.right
                    preset: screen.preset
                    sectionIndex: screen.sectionIndex
                    updateLook: MainScreenStyle.updateButton(MainScreenProviders.updateInfoProvider.hasValue, MainScreenProviders.updateInfoProvider.value, MainScreenProviders.isCheckingUpdateProvider.value, screen.preset.primary)
                    version: MainScreenProviders.currentVersionProvider.value
                    pendingBadge: CalendarProviders.pendingBadgeText(screen.pendingCount.loading, screen.pendingCount.hasError, screen.pendingCount.hasValue, screen.pendingCount.value)
                    onSectionTapped: index => screen.selectSection(index)
                    onUpdateTapped: controller.tapUpdateButton()
                    // Ctrl+1 … Ctrl+6 while the main page is on top.
                    shortcutsEnabled: screen.showsOwnPage
                }

                // Only the selected section exists: a new component destroys the
                // previous section with its scroll positions and inputs.
                Loader {
                    id: sectionLoader
                    objectName: "sectionLoader"
                    anchors.top: topBar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    sourceComponent: [dashboardSection, clientsSection, calendarSection, chatSection, analyticsSection, settingsSection][screen.sectionIndex]
                }
            }
        }
    }

    Component {
        id: dashboardSection
        DashboardScreen {
        }
    }
    Component {
        id: clientsSection
        ClientsScreen {
        }
    }
    Component {
        id: calendarSection
        CalendarScreen {
        }
    }
    Component {
        id: chatSection
        ChatScreen {
        }
    }
    Component {
        id: analyticsSection
        AnalyticsScreen {
        }
    }
    Component {
        id: settingsSection
        SettingsScreen {
        }
    }

    // Outside the dark page: the prompt keeps the root's light theme. Made
    // for each opening, as most runs never show it.
    Component {
        id: updateDialog
        UpdateDialog {
            objectName: "updateDialog"
        }
    }
}
