import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// The frame of the program's dialogs. A popup takes its style from the
// window, not from the screen that opens it, so the frame reads the theme of
// the item it is opened from (`parent`): the dark look inside the main
// screen's sections, the light one elsewhere. It draws that theme's dialog
// background, gives its controls the program's font with texts as written,
// closes on Escape and reports Return or Enter as `enterPressed`. Its action
// runs through `actionGate`.
Dialog {
    id: dialog

    readonly property bool dark: dialog.parent !== null && dialog.parent.Material.theme === Material.Dark
    readonly property appTheme theme: Themes.of(dialog.dark)

    // Runs the dialog's own action once per opening (CommandGate): while it
    // is in flight, and from the moment the dialog starts closing, further
    // clicks and keys do nothing.
    readonly property CommandGate actionGate: CommandGate {
        popup: dialog
    }

    signal enterPressed

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    font: Themes.controlsFont

    Material.theme: dialog.dark ? Material.Dark : Material.Light
    Material.background: dialog.theme.dialogBackground
    Material.foreground: dialog.theme.onSurface
    Material.accent: dialog.theme.primary

    // The style's title and button rows bring square boxes of their own that
    // cut off the rounded corners: the title here draws none, and button
    // rows use DialogButtons.
    header: Label {
        textFormat: Text.PlainText
        text: dialog.title
        visible: dialog.title.length > 0
        elide: Label.ElideRight
        padding: 24
        bottomPadding: 0
        font.bold: true
        font.pixelSize: Type.bodyLarge
        color: dialog.theme.onSurface
    }

    background: Rectangle {
        objectName: "dialogBackground"
        color: dialog.theme.dialogBackground
        radius: dialog.theme.dialogRadius
    }

    DialogEnterKey {
        active: dialog.opened
        onPressed: dialog.enterPressed()
    }
}
