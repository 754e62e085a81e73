import QtQuick
import Vantrel

// Where a dialog shows the failure of its own command (its frame's
// `errorText`): red, under what failed, as long as there is one.
Text {
    textFormat: Text.PlainText
    visible: text.length > 0
    color: Colors.red500
    font.pixelSize: Type.caption
    wrapMode: Text.Wrap
}
