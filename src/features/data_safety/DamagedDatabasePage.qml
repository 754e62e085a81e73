import QtQuick
import Vantrel

// Shown instead of the root when the database file failed SQLite's check at
// start-up. Nothing has been written to the file; the coach may put the
// newest sound copy in its place (the damaged file is kept aside).
Window {
    id: window
    objectName: "damagedDatabasePage"

    required property DamagedDatabaseController controller

    width: 800
    height: 500
    visible: true
    title: "Vantrel Coach"
    color: "#F5F5F5"

    Column {
        anchors.centerIn: parent
        width: Math.min(560, window.width - 64)
        spacing: 16

        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: "report_problem"
            size: 64
            color: "#E53935"
        }
        Text {
            width: parent.width
            text: "Plik bazy danych jest uszkodzony"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 22
            color: "#000000"
        }
        Text {
            width: parent.width
            text: "Program nie zapisał w nim niczego. Plik znajduje się tutaj:"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: "#49454F"
        }
        Text {
            objectName: "damagedPath"
            width: parent.width
            text: window.controller.path
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            font.pixelSize: 14
            font.family: "monospace"
            color: "#000000"
        }
        Text {
            width: parent.width
            text: "Możesz przywrócić najnowszą kopię zapasową, która przechodzi sprawdzenie. Uszkodzony plik zostanie zachowany obok pod nową nazwą."
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: "#49454F"
        }
        Text {
            objectName: "damagedError"
            width: parent.width
            visible: text.length > 0
            text: window.controller.errorText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: "#E53935"
        }
        Item {
            width: parent.width
            height: 48

            OutlinedIconButton {
                objectName: "restoreNewestButton"
                anchors.centerIn: parent
                visible: !window.controller.busy
                text: "Przywróć najnowszą kopię"
                iconName: "settings_backup_restore"
                onClicked: window.controller.restoreNewest()
            }
            ProgressSpinner {
                anchors.centerIn: parent
                visible: window.controller.busy
            }
        }
    }
}
