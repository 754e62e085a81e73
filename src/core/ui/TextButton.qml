import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// The style's text button as dialogs and bars use it: read by its text,
// ringed while the keyboard has it, and pressed by Return and Enter as by
// Space once Tab has reached it (before that, Return stays the dialog's
// main answer).
Button {
    id: button

    // Whether the ring sits on a dark ground (the theme's, unless the
    // button stands on a ground of its own colour).
    property bool ringOnDark: Material.theme === Material.Dark

    function accessiblePressAction() {
        if (button.enabled)
            button.clicked();
    }

    Accessible.name: button.text
    Keys.onShortcutOverride: event => event.accepted = button.visualFocus && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
    Keys.onReturnPressed: button.accessiblePressAction()
    Keys.onEnterPressed: button.accessiblePressAction()

    FocusRing {
        target: button.background
        shown: button.visualFocus
        dark: button.ringOnDark
        cornerRadius: 4
        outset: 2
    }
}
