pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Vantrel

// The one frame of the program's dialogs; DialogOpener opens them. It owns
// what every dialog does alike: modal, Escape (and a press outside) closes
// it, Return or Enter press its main action, the program's font with texts as
// written, the background, the title, and the gate of its own action. A
// dialog sets its content, its buttons and the options below.
//
// A popup takes its style from the window, not from the screen that opens
// it, so the frame reads the theme of the item it is opened from (`parent`):
// the dark look inside the main screen's sections, the light one elsewhere.
Dialog {
    id: dialog

    property bool dark: dialog.parent !== null && dialog.parent.Material.theme === Material.Dark
    readonly property appTheme theme: Themes.of(dialog.dark)

    property color backgroundColor: dialog.theme.dialogBackground
    property real cornerRadius: dialog.theme.dialogRadius
    property color borderColor: "transparent"
    // The style's shadow under it, for a dialog that keeps the style's shape.
    property int elevation: 0

    // The title row: `title` after an optional icon, and an optional large
    // line under it (a picker's chosen value).
    property string titleIcon
    property color titleIconColor: dialog.theme.primary
    property real titleIconSize: 24
    property color titleColor: dialog.theme.onSurface
    property int titleSize: Type.bodyLarge
    property int titleWeight: Font.Bold
    property bool titleWraps: false
    property real titleSpacing: 12
    property real titleTopPadding: 24
    property real titleBottomPadding: 0
    property string headline
    property color headlineColor: dialog.theme.primary
    // The names of the title's and the headline's texts, for tests.
    property string titleName: "dialogTitle"
    property string headlineName: "dialogHeadline"

    // Escape and a press outside close it; not while work it started has to
    // run to its end.
    property bool closable: true
    // The button Return and Enter press: the dialog's main action, while it
    // is shown and enabled. Without one they close the dialog, as an
    // information's "Zamknij" or "OK" would. A multi-line text field keeps
    // them for its new lines.
    property Button defaultButton: null
    // A failure of the dialog's own command, as the coach reads it (from the
    // one table of failure texts); DialogErrorText shows it.
    property string errorText

    // Runs the dialog's own action once per opening (CommandGate): while it
    // is in flight, and from the moment the dialog starts closing, further
    // clicks and keys do nothing.
    readonly property CommandGate actionGate: CommandGate {
        popup: dialog
    }

    function pressDefault() {
        if (dialog.defaultButton) {
            if (dialog.defaultButton.enabled && dialog.defaultButton.visible)
                dialog.defaultButton.clicked();
        } else if (dialog.closable) {
            dialog.close();
        }
    }

    modal: true
    focus: true
    closePolicy: dialog.closable ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose
    font: Themes.controlsFont

    Material.theme: dialog.dark ? Material.Dark : Material.Light
    Material.background: dialog.backgroundColor
    Material.foreground: dialog.theme.onSurface
    Material.accent: dialog.theme.primary

    // The style's title and button rows bring square boxes of their own that
    // cut off the rounded corners: the title here draws none, and button
    // rows use DialogButtons. Sized from its texts, not from its width: the
    // dialog's width follows the title's.
    header: Item {
        readonly property bool shown: dialog.title.length > 0 || dialog.titleIcon.length > 0
        readonly property real rowHeight: Math.max(icon.visible ? icon.height : 0, titleText.height)

        visible: shown
        implicitWidth: shown ? 48 + (icon.visible ? icon.width + dialog.titleSpacing : 0) + titleText.implicitWidth : 0
        implicitHeight: shown ? dialog.titleTopPadding + rowHeight + (headlineText.visible ? 4 + headlineText.height : 0) + dialog.titleBottomPadding : 0

        MaterialIcon {
            id: icon
            x: 24
            y: dialog.titleTopPadding + (parent.rowHeight - height) / 2
            visible: dialog.titleIcon.length > 0
            icon: dialog.titleIcon
            size: dialog.titleIconSize
            color: dialog.titleIconColor
        }
        Text {
            id: titleText
            objectName: dialog.titleName
            textFormat: Text.PlainText
            x: icon.visible ? icon.x + icon.width + dialog.titleSpacing : 24
            y: dialog.titleTopPadding + (parent.rowHeight - height) / 2
            width: Math.max(0, parent.width - x - 24)
            text: dialog.title
            color: dialog.titleColor
            font.pixelSize: dialog.titleSize
            font.weight: dialog.titleWeight
            wrapMode: dialog.titleWraps ? Text.Wrap : Text.NoWrap
            elide: dialog.titleWraps ? Text.ElideNone : Text.ElideRight
        }
        Text {
            id: headlineText
            objectName: dialog.headlineName
            textFormat: Text.PlainText
            x: 24
            y: dialog.titleTopPadding + parent.rowHeight + 4
            visible: dialog.headline.length > 0
            text: dialog.headline
            color: dialog.headlineColor
            font.pixelSize: Type.headlineSmall
            font.bold: true
        }
    }

    background: Rectangle {
        objectName: "dialogBackground"
        color: dialog.backgroundColor
        radius: dialog.cornerRadius
        border.color: dialog.borderColor
        layer.enabled: dialog.elevation > 0
        layer.effect: ElevationEffect {
            elevation: dialog.elevation
        }
    }

    DialogEnterKey {
        active: dialog.opened
        onPressed: dialog.pressDefault()
    }
}
