import QtQuick

// A clickable field of a dark dialog that opens a picker: a rounded box that
// lightens under the pointer. Its content is given by the user.
Rectangle {
    id: box

    signal clicked

    height: 52
    radius: 12
    color: boxArea.containsMouse ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(1, 1, 1, 0.05)
    border.color: Qt.rgba(1, 1, 1, 0.2)

    MouseArea {
        id: boxArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: box.clicked()
    }
}
