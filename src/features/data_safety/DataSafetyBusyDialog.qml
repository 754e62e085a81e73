import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.DataSafety

// Shown while a copy, a restore or an export runs: what is happening and,
// for an export of known size, how far it got.
Popup {
    id: popup
    objectName: "dataSafetyBusy"

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(400, (parent ? parent.width : 400) - 48)
    modal: true
    // A popup does not inherit the window's font: the program's, with texts as written.
    font: Themes.controlsFont
    closePolicy: Popup.NoAutoClose
    padding: 24
    visible: DataSafety.busy
    Material.theme: Material.Light

    background: Rectangle {
        color: "white"
        radius: 28
    }

    contentItem: Column {
        spacing: 16

        Text {
            objectName: "dataSafetyBusyText"
            textFormat: Text.PlainText
            width: parent.width
            text: DataSafety.busyText
            color: Colors.onSurfaceLight
            font.pixelSize: Type.bodyLarge
            wrapMode: Text.Wrap
        }
        ProgressBar {
            objectName: "dataSafetyProgress"
            width: parent.width
            indeterminate: DataSafety.progress < 0
            value: Math.max(0, DataSafety.progress)
        }
    }
}
