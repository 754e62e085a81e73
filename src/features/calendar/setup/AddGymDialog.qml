pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Vantrel
import Vantrel.Calendar

// A new gym: a name, an optional address and a colour of the palette. A blank
// name leaves the dialog open without a word.
SetupDialog {
    id: dialog
    objectName: "addGymDialog"

    property color chosenColor: SetupFormat.gymPalette[0]

    iconName: "fitness_center"
    title: "Dodaj siłownię"
    confirmText: "Dodaj"

    onConfirmed: dialog.confirmWith(() => CalendarCommands.addGym(nameField.text, addressField.text, dialog.chosenColor))

    component FieldLabel: Text {
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.7)
        font.pixelSize: Type.caption
    }

    Flickable {
        width: parent.width
        implicitWidth: 352
        implicitHeight: Math.min(form.implicitHeight, 420)
        contentHeight: form.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: VerticalScrollBar {}

        Column {
            id: form
            width: parent.width
            spacing: 8

            FieldLabel {
                text: "Nazwa siłowni"
            }
            TextField {
                id: nameField
                objectName: "gymNameField"
                width: parent.width
                placeholderText: "np. FitFabric Centrum"
                Accessible.name: "Nazwa siłowni"
            }
            FieldLabel {
                topPadding: 8
                text: "Adres (opcjonalnie)"
            }
            TextField {
                id: addressField
                objectName: "gymAddressField"
                width: parent.width
                placeholderText: "ul. Przykładowa 1, Warszawa"
                Accessible.name: "Adres (opcjonalnie)"
            }
            FieldLabel {
                topPadding: 8
                bottomPadding: 4
                text: "Kolor"
            }
            Flow {
                width: parent.width
                spacing: 12
                Repeater {
                    model: SetupFormat.gymPalette
                    delegate: Rectangle {
                        id: swatch
                        required property color modelData
                        required property int index
                        readonly property bool chosen: Qt.colorEqual(dialog.chosenColor, modelData)
                        objectName: "gymColor" + index
                        width: 40
                        height: 40
                        radius: 20
                        color: modelData
                        border.width: chosen ? 3 : 0
                        border.color: "white"
                        MaterialIcon {
                            anchors.centerIn: parent
                            visible: swatch.chosen
                            icon: "check"
                            size: 20
                            color: "white"
                        }
                        HoverHandler {
                            cursorShape: Qt.PointingHandCursor
                        }
                        // One of the palette: a radio button by the colour's name.
                        KeyButtonArea {
                            readonly property bool checked: swatch.chosen
                            name: SetupFormat.gymPaletteNames[swatch.index]
                            ringRadius: swatch.radius
                            Accessible.role: Accessible.RadioButton
                            Accessible.checkable: true
                            Accessible.checked: swatch.chosen
                            onActivated: dialog.chosenColor = swatch.modelData
                        }
                    }
                }
            }
        }
    }
}
