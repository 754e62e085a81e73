import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// "Kalendarz w telefonie": which file the program keeps current for the
// phone, and the ways to change it. Each choice closes this dialog first; a
// file dialog follows for a path.
ThemedDialog {
    id: dialog
    objectName: "phoneCalendarDialog"

    signal chooseRequested
    signal exportRequested
    signal turnOffRequested

    anchors.centerIn: Overlay.overlay
    width: Math.min(520, Overlay.overlay.width - 48)
    title: "Kalendarz w telefonie"
    titleIcon: "phone_iphone"
    titleSize: Type.titleMedium
    titleWeight: Font.Normal
    titleBottomPadding: 8
    defaultButton: chooseButton

    Column {
        width: parent.width
        spacing: 12

        Text {
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
            text: "Rezerwacje od 30 dni wstecz trafiają do pliku kalendarza (iCalendar), który odczyta telefon, na przykład z folderu synchronizowanego z chmurą. Po każdej zmianie rezerwacji plik jest zapisywany na nowo."
            color: dialog.theme.onSurface
            opacity: 0.8
            font.pixelSize: Type.body
        }
        Text {
            objectName: "phoneCalendarPath"
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            text: PhoneCalendar.subtitle
            color: dialog.theme.onSurface
            font.pixelSize: Type.body
            font.weight: FontWeights.medium
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Flow {
            width: parent.width
            spacing: 8

            OutlinedIconButton {
                id: chooseButton
                objectName: "phoneCalendarChoose"
                text: PhoneCalendar.enabled ? "Zmień plik" : "Wybierz plik"
                iconName: "folder_open"
                tint: dialog.theme.primary
                onClicked: {
                    dialog.close();
                    dialog.chooseRequested();
                }
            }
            OutlinedIconButton {
                objectName: "phoneCalendarExport"
                text: "Eksportuj teraz"
                iconName: "file_download"
                tint: dialog.theme.primary
                onClicked: {
                    dialog.close();
                    dialog.exportRequested();
                }
            }
            OutlinedIconButton {
                objectName: "phoneCalendarOff"
                visible: PhoneCalendar.enabled
                text: "Wyłącz"
                iconName: "block"
                tint: Colors.errorRed
                onClicked: {
                    dialog.close();
                    dialog.turnOffRequested();
                }
            }
        }
    }

    footer: Item {
        implicitHeight: 56
        TextButton {
            objectName: "phoneCalendarClose"
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            text: "Zamknij"
            flat: true
            onClicked: dialog.close()
        }
    }
}
