import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.DataSafety

// Shown while a copy, a restore or an export runs: what is happening and,
// for an export of known size, how far it got. It comes and goes with the
// work, not with the coach: nothing closes it.
ThemedDialog {
    id: popup
    objectName: "dataSafetyBusy"

    dark: false
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(400, (parent ? parent.width : 400) - 48)
    closable: false
    padding: 24
    topPadding: 24
    visible: DataSafety.busy
    // The style's own accent for the bar, as it has always had.
    Material.accent: Material.Pink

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
