import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The button row of a ThemedDialog. It draws no box of its own: the style's
// box is square and would cut off the dialog's rounded bottom corners.
DialogButtonBox {
    background: Item {
        implicitHeight: 52
    }
}
