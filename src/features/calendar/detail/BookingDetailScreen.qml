pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.Calendar

// A full page about one booking, in its own dark look, with the decisions
// its status allows. Each decision closes the page and says what was done.
Rectangle {
    id: page
    objectName: "bookingDetailScreen"

    property alias bookingId: detailView.bookingId

    // A page already leaving pops nothing more (a second click on the way out).
    function close() {
        if (page.StackView.view && page.StackView.status === StackView.Active)
            page.StackView.view.pop();
    }
    // A decision runs once and closes the page.
    function decide(command) {
        decisionGate.run(() => {
            const pending = command();
            page.close();
            return pending;
        });
    }

    // What has the keys stays in sight: Tab to the decisions scrolls to them.
    readonly property Item _keysItem: page.Window.activeFocusItem
    on_KeysItemChanged: scroller.contentY = ScrollIntoView.contentYFor(scroller, page._keysItem, 16)

    color: Colors.sectionNavy
    Material.theme: Material.Dark
    Material.accent: Colors.cyan500

    BookingDetailView {
        id: detailView
    }
    CommandGate {
        id: decisionGate
        oneShot: true
    }

    Rectangle {
        id: topBar
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56
        color: Colors.panelNavy

        IconButton {
            objectName: "bookingBackButton"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconName: "arrow_back"
            Accessible.name: "Wstecz"
            onClicked: page.close()
        }
        Text {
            textFormat: Text.PlainText
            anchors.left: parent.left
            anchors.leftMargin: 64
            anchors.verticalCenter: parent.verticalCenter
            text: "Szczegoly rezerwacji"
            color: "white"
            font.pixelSize: Type.title
        }
    }

    Item {
        id: body
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        ProgressSpinner {
            anchors.centerIn: parent
            color: Colors.cyan500
            visible: detailView.state === BookingDetailView.Loading
        }
        Text {
            objectName: "bookingError"
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: detailView.state === BookingDetailView.Failed
            text: "Blad: " + detailView.errorText
            color: Colors.red500
        }
        Text {
            objectName: "bookingMissing"
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: detailView.state === BookingDetailView.Missing
            text: "Rezerwacja nie znaleziona"
            color: Qt.rgba(1, 1, 1, 0.54)
        }

        Flickable {
            id: scroller
            anchors.fill: parent
            visible: detailView.state === BookingDetailView.Shown
            contentHeight: content.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: VerticalScrollBar {}

            BookingDetailContent {
                id: content
                x: 16
                y: 16
                width: scroller.width - 32
                view: detailView
                onAcceptRequested: note => page.decide(() => CalendarCommands.accept(detailView.bookingId, note))
                onRejectRequested: note => page.decide(() => CalendarCommands.reject(detailView.bookingId, note))
                onCancelRequested: page.decide(() => CalendarCommands.cancel(detailView.bookingId))
                onCompleteRequested: page.decide(() => CalendarCommands.complete(detailView.bookingId))
                // The open booking stays, and so does its page.
                onCancelFollowingRequested: decisionGate.run(() => CalendarCommands.cancelFollowing(detailView.followingIds))
            }
        }
    }
}
