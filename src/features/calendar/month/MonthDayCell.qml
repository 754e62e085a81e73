import QtQuick
import Vantrel

// One day of the month grid: its number and up to three booking dots. To a
// screen reader a table cell read by its date and bookings; the keyboard's
// cursor cell has the keys (the grid moves them and draws their ring).
Rectangle {
    id: cell
    objectName: "dayCell"

    required property int index
    required property date date
    required property int dayNumber
    required property bool inMonth
    required property bool isToday
    required property bool isPast
    required property list<color> dotColors
    required property string moreText
    required property int bookingCount
    required property string spokenName
    // Whether the grid's keyboard cursor stands here.
    property bool atCursor: false

    signal clicked

    Accessible.role: Accessible.Cell
    Accessible.name: cell.spokenName
    Accessible.description: cell.isToday ? "dzisiaj" : ""
    Accessible.focusable: cell.inMonth
    Accessible.onPressAction: cell.clicked()

    color: isToday ? Colors.tint(Colors.cyan500, 0.15) : (isPast && inMonth ? Qt.rgba(1, 1, 1, 0.03) : "transparent")
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.05)

    Rectangle {
        objectName: "dayCellHover"
        anchors.fill: parent
        color: Colors.tint(Colors.cyan500, 0.1)
        visible: mouse.containsMouse
    }

    Text {
        id: number
        objectName: "dayNumber"
        textFormat: Text.PlainText
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 8
        text: cell.dayNumber
        color: !cell.inMonth ? Qt.rgba(1, 1, 1, 0.3) : cell.isToday ? Colors.cyan500 : cell.isPast ? Qt.rgba(1, 1, 1, 0.4) : "white"
        font.pixelSize: cell.isToday ? Type.bodyLarge : Type.body
        font.bold: cell.isToday
    }

    Flow {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: number.bottom
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 4
        spacing: 2

        Repeater {
            model: cell.dotColors
            delegate: Rectangle {
                required property color modelData
                objectName: "bookingDot"
                width: 6
                height: 6
                radius: 3
                color: modelData
            }
        }
        Text {
            objectName: "moreBookings"
            textFormat: Text.PlainText
            visible: cell.moreText.length > 0
            text: cell.moreText
            color: Qt.rgba(1, 1, 1, 0.7)
            font.pixelSize: Type.tiny
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: cell.clicked()
    }
}
