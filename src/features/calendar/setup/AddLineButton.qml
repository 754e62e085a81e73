import QtQuick
import Vantrel

// A small cyan "+ text" button under a set-up list.
Item {
    id: button

    property string text

    signal clicked

    width: row.implicitWidth + 12
    height: 32

    Row {
        id: row
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: "add_circle_outline"
            size: 18
            color: Colors.cyan500
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: Colors.cyan500
            font.pixelSize: Type.caption
            font.weight: FontWeights.demiBold
        }
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    KeyButtonArea {
        name: button.text
        ringRadius: 6
        onActivated: button.clicked()
    }
}
