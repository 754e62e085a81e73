import QtQuick
import Vantrel

// One figure of the analytics overview with its trend badge.
SurfaceCard {
    id: card

    property string title
    property string value
    property string trend
    property bool isPositive: true
    property string icon
    property color color

    objectName: "analyticsCard"
    // Read as one line, the figure first: "0, Total Workouts, +0%".
    Accessible.role: Accessible.StaticText
    Accessible.name: card.value + ", " + card.title + ", " + card.trend

    Rectangle {
        id: iconTile
        x: 16
        y: 16
        width: 48
        height: 48
        radius: 12
        color: CryptoTheme.withOpacity(card.color, 0.1)

        MaterialIcon {
            anchors.centerIn: parent
            icon: card.icon
            size: 28
            color: card.color
        }
    }

    Rectangle {
        objectName: "trendBadge"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        width: trendRow.implicitWidth + 12
        height: trendRow.implicitHeight + 6
        radius: 8
        color: CryptoTheme.withOpacity(Colors.successGreen, 0.1)

        Row {
            id: trendRow
            anchors.centerIn: parent
            spacing: 2
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                icon: card.isPositive ? "trending_up" : "trending_down"
                size: 14
                color: Colors.successGreen
            }
            Text {
                objectName: "trendText"
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: card.trend
                color: Colors.successGreen
                font.pixelSize: Type.small
            }
        }
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 4

        Text {
            objectName: "analyticsTitle"
            textFormat: Text.PlainText
            text: card.title
            color: Colors.grey600
            font.pixelSize: Type.label
        }
        Text {
            objectName: "analyticsValue"
            textFormat: Text.PlainText
            text: card.value
            color: card.theme.onSurface
            font.pixelSize: Type.titleLarge
            font.bold: true
        }
    }
}
