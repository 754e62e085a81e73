import QtQuick
import Vantrel

// Keeps what has the keys in sight in a scrolling page or list: Tab to a
// part scrolled out of view scrolls it in, so its focus ring shows. Sits
// beside the Flickable it moves.
Item {
    id: follower

    required property Flickable flickable
    property real margin: 16

    function inside(item: Item, ancestor: Item): bool {
        for (let up = item; up; up = up.parent) {
            if (up === ancestor)
                return true;
        }
        return false;
    }

    function follow() {
        const item = follower.Window.activeFocusItem;
        const view = follower.flickable;
        if (!item || !view || !follower.inside(item, view.contentItem))
            return;
        const box = item.mapToItem(view.contentItem, 0, 0, item.width, item.height);
        view.contentY = FocusScroll.offsetToShow(view.contentY, view.height, view.originY - view.topMargin,
                                                 view.originY + view.contentHeight + view.bottomMargin - view.height,
                                                 box.y, box.height, follower.margin);
        view.contentX = FocusScroll.offsetToShow(view.contentX, view.width, view.originX - view.leftMargin,
                                                 view.originX + view.contentWidth + view.rightMargin - view.width,
                                                 box.x, box.width, follower.margin);
    }

    visible: false

    Connections {
        target: follower.Window.window
        function onActiveFocusItemChanged() {
            follower.follow();
        }
    }
}
