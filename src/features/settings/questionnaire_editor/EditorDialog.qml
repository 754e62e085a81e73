import QtQuick
import Vantrel
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The modal frame of the editor's dialogs: a title, scrollable content,
// "Anuluj" and one action. Only the action (or Return) reports anything;
// every other way of closing (Anuluj, Escape, a click outside) counts as no.
Dialog {
    id: dialog
    property string titleText
    property string titleIcon
    property string actionText
    property string actionIcon
    // A raised primary button, or a text button in this colour when set.
    property color actionTextColor: "transparent"
    property int bodyWidth: 400
    default property alias body: bodyColumn.data

    signal actionTriggered

    // The action runs once per opening: a click or key while the dialog
    // closes does nothing (one added field, not two).
    function _triggerAction() {
        actionGate.run(() => dialog.actionTriggered());
    }

    CommandGate {
        id: actionGate
        popup: dialog
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24
    topPadding: 8
    // Popups inherit no font from the page that opens them.
    font: Themes.controlsFont
    Material.theme: Material.Light
    Material.accent: Colors.primaryBlue
    Material.background: "white"

    DialogEnterKey {
        active: dialog.opened
        onPressed: dialog._triggerAction()
    }

    header: RowLayout {
        spacing: 12
        MaterialIcon {
            Layout.leftMargin: 24
            Layout.topMargin: 24
            visible: dialog.titleIcon !== ""
            icon: dialog.titleIcon
            color: Colors.primaryBlue
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.topMargin: 24
            Layout.leftMargin: dialog.titleIcon !== "" ? 0 : 24
            Layout.rightMargin: 24
            text: dialog.titleText
            color: Colors.grey900
            font.pixelSize: Type.titleMedium
            wrapMode: Text.Wrap
        }
    }

    // The body column needs its id for the default alias; making the content
    // item at once rather than late is what the dialog wants anyway.
    // qmllint disable deferred-property-id
    contentItem: ScrollView {
        implicitWidth: dialog.bodyWidth
        implicitHeight: Math.min(bodyColumn.implicitHeight,
                                 (dialog.parent ? dialog.parent.height : 800) - 220)
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            id: bodyColumn
            width: dialog.availableWidth
            spacing: 8
        }
    }
    // qmllint enable deferred-property-id

    footer: RowLayout {
        spacing: 8
        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: "cancelButton"
            Layout.bottomMargin: 16
            text: "Anuluj"
            flat: true
            Material.foreground: Colors.primaryBlue
            onClicked: dialog.close()
        }
        Button {
            id: action
            objectName: "actionButton"
            readonly property bool raised: dialog.actionTextColor.a === 0
            Layout.bottomMargin: 16
            Layout.rightMargin: 16
            flat: !raised
            highlighted: raised
            Material.accent: Colors.primaryBlue
            Material.foreground: raised ? "white" : dialog.actionTextColor
            contentItem: Row {
                spacing: 6
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: dialog.actionIcon !== ""
                    icon: dialog.actionIcon
                    size: 18
                    color: action.Material.foreground
                }
                Label {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: dialog.actionText
                    color: action.Material.foreground
                    font.pixelSize: Type.body
                    font.weight: FontWeights.medium
                }
            }
            onClicked: dialog._triggerAction()
        }
    }
}
