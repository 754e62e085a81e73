import QtQuick
import Vantrel
import Vantrel.Calendar

// One booking of the day dialog: times, status bar, client with slot type
// and gym, and the status chip. Takes no space when its details are gone.
// A Tab stop read as a list item by client, time and status; Return, Enter,
// Space and a screen reader's press open it as a click does.
Item {
    id: tile
    objectName: "dayBookingTile"

    required property string bookingId
    required property string startText
    required property string endText
    required property string statusText
    required property string statusIcon
    required property color statusColor
    required property int detailsState
    required property string clientName
    required property string slotTypeName
    required property string gymName
    required property string spokenName
    required property string spokenDescription

    readonly property bool shown: detailsState === DayBookingsModel.Ready

    signal clicked

    visible: detailsState !== DayBookingsModel.Hidden
    height: detailsState === DayBookingsModel.Hidden ? 0 : (shown ? 76 : 52) + 8

    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: 8
        radius: 12
        color: Colors.panelNavy

        ProgressSpinner {
            anchors.centerIn: parent
            size: 20
            strokeWidth: 2
            color: Colors.cyan500
            visible: tile.detailsState === DayBookingsModel.Loading
        }

        Row {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12
            visible: tile.shown

            Column {
                width: 60
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    textFormat: Text.PlainText
                    text: tile.startText
                    color: "white"
                    font.pixelSize: Type.bodyLarge
                    font.bold: true
                }
                Text {
                    textFormat: Text.PlainText
                    text: tile.endText
                    color: Qt.rgba(1, 1, 1, 0.6)
                    font.pixelSize: Type.caption
                }
            }

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 3
                height: 40
                radius: 1.5
                color: tile.statusColor
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 60 - 3 - statusChip.width - 3 * parent.spacing
                spacing: 4
                Text {
                    objectName: "tileClientName"
                    textFormat: Text.PlainText
                    width: parent.width
                    text: tile.clientName
                    color: "white"
                    font.pixelSize: Type.body
                    font.weight: FontWeights.demiBold
                    elide: Text.ElideRight
                }
                Row {
                    spacing: 4
                    MaterialIcon {
                        visible: tile.slotTypeName.length > 0
                        icon: "fitness_center"
                        size: 14
                        color: Qt.rgba(1, 1, 1, 0.5)
                    }
                    Text {
                        objectName: "tileSlotType"
                        textFormat: Text.PlainText
                        visible: tile.slotTypeName.length > 0
                        text: tile.slotTypeName
                        color: Qt.rgba(1, 1, 1, 0.6)
                        font.pixelSize: Type.caption
                        rightPadding: 8
                    }
                    MaterialIcon {
                        visible: tile.gymName.length > 0
                        icon: "location_on"
                        size: 14
                        color: Qt.rgba(1, 1, 1, 0.5)
                    }
                    Text {
                        objectName: "tileGym"
                        textFormat: Text.PlainText
                        visible: tile.gymName.length > 0
                        text: tile.gymName
                        color: Qt.rgba(1, 1, 1, 0.6)
                        font.pixelSize: Type.caption
                    }
                }
            }

            Rectangle {
                id: statusChip
                objectName: "tileStatus"
                anchors.verticalCenter: parent.verticalCenter
                width: chipRow.implicitWidth + 16
                height: 26
                radius: 13
                color: Qt.rgba(tile.statusColor.r, tile.statusColor.g, tile.statusColor.b, 0.2)
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 4
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: tile.statusIcon
                        size: 14
                        color: tile.statusColor
                    }
                    Text {
                        objectName: "tileStatusText"
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: tile.statusText
                        color: tile.statusColor
                        font.pixelSize: Type.tiny
                        font.bold: true
                    }
                }
            }
        }

        HoverHandler {
            enabled: tile.shown
            cursorShape: Qt.PointingHandCursor
        }
        KeyButtonArea {
            objectName: "dayBookingTileKeys"
            enabled: tile.shown
            visible: tile.shown
            name: tile.spokenName
            ringRadius: 12
            // Inside the tile: the day's list clips at its edges.
            ringOutset: -2
            Accessible.role: Accessible.ListItem
            Accessible.description: tile.spokenDescription
            // Return and Enter open the booking rather than answer the
            // dialog (its frame's shortcut would close it).
            Keys.onShortcutOverride: event => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                    event.accepted = true;
            }
            onActivated: tile.clicked()
        }
    }
}
