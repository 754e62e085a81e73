import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The set-up column's small check box, cyan when ticked. It always shows the
// stored state (`checked` is bound to it) and only asks for the change: the
// box turns once the store has it, and stays put when the write fails.
CheckBox {
    id: box

    signal changeRequested(bool checked)

    implicitWidth: 24
    implicitHeight: 24
    padding: 3
    checkable: false
    Material.accent: "#00BCD4"

    onClicked: box.changeRequested(!box.checked)
}
