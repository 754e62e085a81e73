import QtQuick
import Vantrel

// The frosted "recent activity" card; there is no activity feed yet.
Item {
    objectName: "recentActivityCard"
    implicitHeight: column.implicitHeight + 64

    FrostedGlass {
        anchors.fill: parent
        cornerRadius: 20
    }
    GradientBox {
        anchors.fill: parent
        radius: 20
        borderColor: Qt.rgba(1, 1, 1, 0.15)
        borderWidth: 1
        colors: [Qt.rgba(1, 1, 1, 0.1), Qt.rgba(1, 1, 1, 0.05)]
    }

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 12

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            radius: 16
            color: Qt.rgba(1, 1, 1, 0.05)

            MaterialIcon {
                anchors.centerIn: parent
                icon: "history"
                size: 40
                color: Qt.rgba(1, 1, 1, 0.4)
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Brak aktywności"
            color: Qt.rgba(1, 1, 1, 0.6)
            font.pixelSize: Type.bodyLarge
            font.weight: FontWeights.medium
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Aktywność klientów pojawi się tutaj"
            color: Qt.rgba(1, 1, 1, 0.4)
            font.pixelSize: Type.label
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
