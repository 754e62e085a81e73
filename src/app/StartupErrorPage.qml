import QtQuick
import Vantrel

// Shown instead of the root when the settings file names no usable backend, or
// start-up could not open the session store or the database.
Window {
    id: window
    required property string errorText

    width: 800
    height: 500
    visible: true
    title: "Vantrel Coach"
    color: Colors.grey100

    Text {
        objectName: "startupErrorText"
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: Math.min(implicitWidth, window.width - 64)
        text: window.errorText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: Type.bodyLarge
        color: "black"
    }
}
