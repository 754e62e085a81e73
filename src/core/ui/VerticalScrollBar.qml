import QtQuick
import QtQuick.Controls

// The scroll bar of the program's scrolling lists, pages and sheets
// (`ScrollBar.vertical: VerticalScrollBar {}`). It stays in sight while the
// content is longer than its view, so the coach sees that there is more and
// where they are; it can be dragged, and takes the dark or light look of the
// theme around it.
ScrollBar {
    id: bar

    // A list whose rows fill its width names itself here: the bar then
    // stands in the gap to its right instead of over the rows' edge.
    property Item beside: null

    policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    Accessible.name: "Przewijanie"

    Binding on parent {
        when: bar.beside !== null
        value: bar.beside ? bar.beside.parent : null
    }
    Binding on x {
        when: bar.beside !== null
        value: bar.beside ? bar.beside.x + bar.beside.width + 2 : 0
    }
    Binding on y {
        when: bar.beside !== null
        value: bar.beside ? bar.beside.y : 0
    }
    Binding on height {
        when: bar.beside !== null
        value: bar.beside ? bar.beside.height : 0
    }
}
