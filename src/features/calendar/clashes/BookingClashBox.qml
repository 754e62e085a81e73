pragma ComponentBehavior: Bound
import QtQuick
import Vantrel
import Vantrel.Calendar

// The orange box above a pending booking's note field: every clash the
// booking has with the calendar, one line each. It only informs; the
// decisions below it stay as they are. Hidden when there is none.
Rectangle {
    id: box
    objectName: "clashBox"

    property alias bookingId: clashes.bookingId

    visible: clashes.count > 0
    implicitHeight: column.implicitHeight + 32
    radius: 16
    color: Colors.tint(Colors.orange500, 0.12)
    border.color: Colors.orange500
    border.width: 1

    readonly property BookingClashesModel clashList: BookingClashesModel {
        id: clashes
    }

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 8

        Row {
            spacing: 8
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                icon: "warning"
                size: 20
                color: Colors.orange500
            }
            Text {
                objectName: "clashTitle"
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: "Uwaga: możliwy konflikt"
                color: Colors.orange500
                font.pixelSize: Type.bodyLarge
                font.bold: true
            }
        }

        Repeater {
            model: clashes
            delegate: Row {
                id: line
                required property string text
                required property string heading
                required property string reason
                objectName: "clashLine"
                width: column.width
                spacing: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: line.text
                Text {
                    textFormat: Text.PlainText
                    width: 20
                    horizontalAlignment: Text.AlignHCenter
                    text: "•"
                    color: Colors.orange500
                    font.pixelSize: Type.body
                    font.bold: true
                }
                Column {
                    width: line.width - 20 - line.spacing
                    spacing: 2
                    Text {
                        objectName: "clashHeading"
                        textFormat: Text.PlainText
                        width: parent.width
                        text: line.heading
                        color: "white"
                        font.pixelSize: Type.body
                        wrapMode: Text.Wrap
                    }
                    // A blocked slot's reason, however long: two lines at most.
                    Text {
                        objectName: "clashReason"
                        textFormat: Text.PlainText
                        visible: line.reason.length > 0
                        width: parent.width
                        text: line.reason
                        color: Qt.rgba(1, 1, 1, 0.7)
                        font.pixelSize: Type.body
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
