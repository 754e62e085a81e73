pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// The whole of a long outside text (a note, an answer) with its title: a
// scrolling list of pieces that lays out only the pieces in sight, so even
// megabytes open at once.
ThemedDialog {
    id: dialog
    objectName: "fullTextDialog"

    property alias text: pieces.text

    anchors.centerIn: Overlay.overlay
    width: Overlay.overlay ? Math.min(640, Overlay.overlay.width - 48) : 640
    height: Overlay.overlay ? Math.min(720, Overlay.overlay.height - 48) : 720
    padding: 24
    topPadding: 16

    TextPiecesModel {
        id: pieces
    }

    contentItem: ListView {
        objectName: "fullTextPieces"
        clip: true
        model: pieces
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: VerticalScrollBar {
        }
        delegate: Text {
            required property string piece
            objectName: "fullTextPiece"
            textFormat: Text.PlainText
            width: ListView.view ? ListView.view.width : 0
            text: piece
            wrapMode: Text.Wrap
            color: dialog.theme.onSurface
            font.pixelSize: Type.body
        }
    }

    footer: DialogButtons {
        TextButton {
            objectName: "fullTextClose"
            text: "Zamknij"
            flat: true
            Material.foreground: dialog.theme.primary
            onClicked: dialog.close()
        }
    }
}
