import QtQuick

// Holds a menu that is only made when first asked for, as most visits never
// open it. The menu lives as long as `owner`. Dialogs are not kept: they open
// through DialogOpener, made for each opening.
QtObject {
    id: lazy

    property Component component
    property Item owner
    property var popup: null

    function get() {
        if (!lazy.popup)
            lazy.popup = lazy.component.createObject(lazy.owner);
        return lazy.popup;
    }
}
