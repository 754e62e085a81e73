import QtQuick
import Vantrel
import Vantrel.Clients

// "Notatki": the coach's notes on the client (or the client's own, from the
// app), as plain text the coach can select; without any, the way to write one.
SurfaceCard {
    id: card
    objectName: "profileNotesCard"

    property ClientProfileController controller
    signal editNotes

    implicitHeight: content.implicitHeight + 32

    Column {
        id: content
        x: 16
        y: 16
        width: card.width - 32
        spacing: 12

        Item {
            width: parent.width
            height: 40
            MaterialIcon {
                id: headerIcon
                anchors.verticalCenter: parent.verticalCenter
                icon: "sticky_note_2"
                size: 24
                color: Colors.primaryBlue
            }
            Text {
                textFormat: Text.PlainText
                anchors.left: headerIcon.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: "Notatki"
                font.pixelSize: Type.bodyLarge
                font.bold: true
                color: Colors.grey900
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Colors.grey300
        }
        TextEdit {
            objectName: "notesText"
            width: parent.width
            visible: card.controller.hasNotes
            textFormat: TextEdit.PlainText
            text: card.controller.notes
            readOnly: true
            selectByMouse: true
            // Selectable, but no stop of its own on the way through the page.
            activeFocusOnTab: false
            wrapMode: TextEdit.Wrap
            color: Colors.grey900
            selectionColor: Qt.rgba(Colors.primaryBlue.r, Colors.primaryBlue.g, Colors.primaryBlue.b, 0.3)
            selectedTextColor: Colors.grey900
            font.pixelSize: Type.body
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        FullTextButton {
            objectName: "notesFullButton"
            visible: card.controller.hasNotes && card.controller.notesCut
            ringOnDark: false
            title: "Notatki"
            fullText: card.controller.wholeNotes
        }
        Text {
            objectName: "noNotes"
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !card.controller.hasNotes
            text: "Brak notatek"
            color: Colors.grey400
            font.pixelSize: Type.body
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        IconTextButton {
            objectName: "addNotesButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !card.controller.hasNotes
            iconName: "edit_note"
            text: "Dodaj notatkę"
            onClicked: card.editNotes()
        }
    }
}
