import QtQuick
import Vantrel
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The editor's layout of the dialog frame: a title (with an icon) that
// wraps, scrollable content, "Anuluj" and one action, in the light look with
// the blue accent. Only the action (or Return) reports anything; every other
// way of closing (Anuluj, Escape, a click outside) counts as no.
ThemedDialog {
    id: dialog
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
        dialog.actionGate.run(() => dialog.actionTriggered());
    }

    dark: false
    parent: Overlay.overlay
    anchors.centerIn: parent
    padding: 24
    topPadding: 8
    // The style's own dialog shape: square corners and its shadow.
    cornerRadius: 2
    elevation: 24
    Material.accent: Colors.primaryBlue
    Material.foreground: Material.primaryTextColor

    titleIconColor: Colors.primaryBlue
    titleColor: Colors.grey900
    titleSize: Type.titleMedium
    titleWeight: Font.Normal
    titleWraps: true
    defaultButton: action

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
        TextButton {
            objectName: "cancelButton"
            Layout.bottomMargin: 16
            text: "Anuluj"
            flat: true
            Material.foreground: Colors.primaryBlue
            onClicked: dialog.close()
        }
        TextButton {
            id: action
            objectName: "actionButton"
            readonly property bool raised: dialog.actionTextColor.a === 0
            Layout.bottomMargin: 16
            Layout.rightMargin: 16
            text: dialog.actionText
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
                    text: action.text
                    color: action.Material.foreground
                    font.pixelSize: Type.body
                    font.weight: FontWeights.medium
                }
            }
            onClicked: dialog._triggerAction()
        }
    }
}
