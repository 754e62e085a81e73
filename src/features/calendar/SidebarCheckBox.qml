import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The set-up column's small check box, cyan when ticked. It reports the
// coach's change only (`toggled`); what it shows follows `checked`, which is
// bound to the stored state.
CheckBox {
    implicitWidth: 24
    implicitHeight: 24
    padding: 3
    Material.accent: "#00BCD4"
}
