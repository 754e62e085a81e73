import QtQuick
import Vantrel
import Vantrel.Auth

// The root: the window with the gate as its home. The light theme's control
// colours are the style's defaults for the whole program (set at start-up),
// so the first screen loads no controls module and every screen outside the
// main screen's own dark theme gets them.
Window {
    id: root
    width: 1280
    height: 800
    visible: true
    title: "Vantrel Coach"
    color: Colors.grey100

    AuthGate {
        objectName: "authGate"
        anchors.fill: parent
    }

    // The window's one message host, above every page and popup.
    MessageBarHost {
    }
}
