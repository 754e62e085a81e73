import QtQuick

// Return or Enter while its dialog is open (`active`) answers the dialog the
// way its main action does (`pressed`). Escape is the dialog's own close
// policy.
Shortcut {
    id: key

    // Bound to the dialog's `opened`.
    property bool active: false

    signal pressed

    sequences: ["Return", "Enter"]
    enabled: key.active
    onActivated: key.pressed()
}
