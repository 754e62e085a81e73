import QtQuick

// Holds a popup that is only made when first asked for, as most visits never
// open it. The popup lives as long as `owner`.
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
