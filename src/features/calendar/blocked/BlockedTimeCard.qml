pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel
import Vantrel.Calendar

// A blocked block's card: its day, hours and reason, and the deletions of
// that day or, for a block written over several days alike, of all of them.
// Either deletion is asked first (`removeChosen`), once the card has gone.
ThemedDialog {
    id: card
    objectName: "blockedTimeCard"

    required property string slotId

    // The rows to delete, the question that asks first and what is said
    // once they are gone.
    signal removeChosen(var ids, string question, string doneText)

    function choose(ids: var, question: string, doneText: string) {
        card.actionGate.run(() => {
            card.removeChosen(ids, question, doneText);
            card.close();
            return true;
        });
    }

    dark: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(400, (Overlay.overlay ? Overlay.overlay.width : 400) - 48)
    padding: 24
    topPadding: 12
    backgroundColor: Colors.dialogNavy
    cornerRadius: 16

    title: "Zablokowane"
    titleIcon: "block"
    titleIconColor: Colors.grey500
    titleColor: "white"
    titleSize: Type.title
    titleName: "blockedCardTitle"
    defaultButton: removeDay

    BlockedSlotView {
        id: blocked
        slotId: card.slotId
        // Deleted elsewhere meanwhile: nothing left to show.
        onChanged: {
            if (blocked.loaded && !blocked.found)
                card.close();
        }
    }

    Column {
        width: parent.width
        spacing: 8

        Text {
            objectName: "blockedCardDate"
            textFormat: Text.PlainText
            width: parent.width
            text: blocked.dateText
            color: "white"
            font.pixelSize: Type.bodyLarge
            font.weight: FontWeights.demiBold
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "blockedCardHours"
            textFormat: Text.PlainText
            width: parent.width
            text: blocked.hoursText
            color: Qt.rgba(1, 1, 1, 0.8)
            font.pixelSize: Type.body
        }
        Text {
            objectName: "blockedCardReason"
            textFormat: Text.PlainText
            width: parent.width
            text: blocked.reasonText
            color: blocked.hasReason ? "white" : Qt.rgba(1, 1, 1, 0.54)
            font.pixelSize: Type.body
            font.italic: !blocked.hasReason
            wrapMode: Text.Wrap
            maximumLineCount: 6
            elide: Text.ElideRight
        }
        Text {
            objectName: "blockedCardRun"
            textFormat: Text.PlainText
            width: parent.width
            visible: blocked.runDays > 1
            text: "Część blokady: " + blocked.runText
            color: Qt.rgba(1, 1, 1, 0.6)
            font.pixelSize: Type.caption
            wrapMode: Text.Wrap
        }
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 16
        Flow {
            id: buttons
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 4

            TextButton {
                id: removeDay
                objectName: "blockedCardRemove"
                text: "Usuń blokadę"
                flat: true
                enabled: blocked.found
                Material.foreground: Colors.red500
                onClicked: card.choose(blocked.dayIds, blocked.removeDayQuestion, blocked.dayRemovedText)
            }
            TextButton {
                id: removeRun
                objectName: "blockedCardRemoveRun"
                visible: blocked.runDays > 1
                // own text: a fixed word and the count
                text: blocked.removeRunLabel
                flat: true
                enabled: blocked.found
                Material.foreground: Colors.red500
                onClicked: card.choose(blocked.runIds, blocked.removeRunQuestion, blocked.runRemovedText)
            }
            TextButton {
                objectName: "blockedCardClose"
                text: "Zamknij"
                flat: true
                Material.foreground: Qt.rgba(1, 1, 1, 0.7)
                onClicked: card.close()
            }
        }
    }
}
