import QtQuick
import Vantrel

// A round avatar showing a name's first letter.
Rectangle {
    id: avatar

    property string name
    property real size: 40

    width: size
    height: size
    radius: size / 2
    color: Colors.primaryBlue

    Text {
        objectName: "avatarInitial"
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: DisplayText.initial(avatar.name)
        color: "white"
        font.pixelSize: avatar.size * 0.4
        font.weight: FontWeights.medium
    }
}
