import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.Clients

// A modal bottom sheet with the expanded questionnaire: opens at 90 % of
// the window's height and drags between 50 % and 95 %.
Popup {
    id: sheet
    objectName: "questionnaireSheetPopup"

    property var questionnaire
    readonly property real windowHeight: Overlay.overlay ? Overlay.overlay.height : 800
    property real fraction: SheetGeometry.initialFraction

    modal: true
    // Takes the keys when it opens, so Escape closes it.
    focus: true
    // A popup does not inherit the window's font: the program's, with texts as written.
    font: Themes.controlsFont
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: 0
    width: Overlay.overlay ? Overlay.overlay.width : 800
    height: windowHeight * fraction
    y: windowHeight - height
    padding: 0
    Material.theme: Material.Light

    // Named for tests: a popup is not an item, its background is.
    background: Rectangle {
        objectName: "questionnaireSheet"
        color: "white"
        radius: 16
    }

    Flickable {
        id: scroller
        objectName: "questionnaireSheetScroller"
        anchors.fill: parent
        anchors.topMargin: 8
        contentHeight: questionnaireView.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: VerticalScrollBar {
            objectName: "questionnaireSheetScrollBar"
        }
        QuestionnaireView {
            id: questionnaireView
            objectName: "expandedQuestionnaire"
            x: 24
            y: 16
            width: parent.width - 48
            questionnaire: sheet.questionnaire
            expanded: true
            onCloseRequested: sheet.close()
        }
    }
    // Tab to a part scrolled out of view scrolls it in.
    FocusFollower {
        flickable: scroller
    }
    // The grab area at the top drags the sheet's height.
    MouseArea {
        id: handle
        objectName: "sheetDragHandle"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 32
        cursorShape: Qt.SizeVerCursor
        property real startY: 0
        property real startFraction: 0
        onPressed: mouse => {
            handle.startY = handle.mapToItem(null, mouse.x, mouse.y).y;
            handle.startFraction = sheet.fraction;
        }
        onPositionChanged: mouse => {
            const y = handle.mapToItem(null, mouse.x, mouse.y).y;
            sheet.fraction = SheetGeometry.dragged(handle.startFraction, handle.startY - y, sheet.windowHeight);
        }
    }
}
