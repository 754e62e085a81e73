pragma ComponentBehavior: Bound
import QtQuick
import Vantrel
import Vantrel.Dashboard

// The counters area: a spinner while they load, the error line when they
// fail, else four stat cards in one row, each 1.1 times as wide as high.
Item {
    id: area

    required property AsyncValue stats
    readonly property real cardWidth: (width - 3 * 20) / 4
    readonly property StatCardListModel cards: StatCardListModel {
        source: area.stats
        weekWorkouts: CoachProviders.weekWorkoutsProvider
    }

    objectName: "statGrid"
    implicitHeight: stats.loading ? 80 : stats.hasError ? errorText.implicitHeight : cardWidth / 1.1

    ProgressSpinner {
        anchors.centerIn: parent
        visible: area.stats.loading
        color: Themes.dark.primary
    }

    Text {
        id: errorText
        objectName: "statsError"
        textFormat: Text.PlainText
        width: parent.width
        visible: !area.stats.loading && area.stats.hasError
        text: DisplayText.providerError(area.stats.error)
        color: Colors.darkErrorRed
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Row {
        visible: !area.stats.loading && !area.stats.hasError && area.stats.hasValue
        spacing: 20

        Repeater {
            model: area.cards
            delegate: StatCard {
                required property int index
                required icon
                required label
                required value
                required accent
                objectName: "statCard" + index
                width: area.cardWidth
                height: area.cardWidth / 1.1
            }
        }
    }
}
