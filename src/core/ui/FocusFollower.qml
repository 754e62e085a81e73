import QtQuick
import Vantrel

// Keeps what has the keys in sight in a scrolling page or list: Tab to a
// part scrolled out of view scrolls it in (ScrollIntoView), so its focus
// ring shows. Sits beside the Flickable it moves.
Item {
    id: follower

    required property Flickable flickable
    property real margin: 16

    visible: false

    Connections {
        target: follower.Window.window
        function onActiveFocusItemChanged() {
            const item = follower.Window.activeFocusItem;
            if (item && follower.flickable)
                follower.flickable.contentY = ScrollIntoView.contentYFor(follower.flickable, item, follower.margin);
        }
    }
}
