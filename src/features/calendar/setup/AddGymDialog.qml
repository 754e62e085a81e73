pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Vantrel
import Vantrel.Calendar

// A new gym: a name, an optional address and a colour of the palette. A blank
// name leaves the dialog open without a word. Opened on a gym (`editing`),
// it shows that gym's values and saves them over it; a colour left alone
// stays as stored.
SetupDialog {
    id: dialog
    objectName: "addGymDialog"

    property bool editing: false
    property gym gym
    property color chosenColor: dialog.editing ? SetupFormat.gymDotColor(dialog.gym.color) : SetupFormat.gymPalette[0]
    property bool colorPicked: false

    iconName: "fitness_center"
    title: dialog.editing ? "Edytuj siłownię" : "Dodaj siłownię"
    confirmText: dialog.editing ? "Zapisz" : "Dodaj"

    onConfirmed: dialog.confirmWith(() => dialog.editing ? SetupCorrections.editGym(dialog.gym.id, nameField.text, addressField.text, dialog.colorPicked, dialog.chosenColor) : CalendarCommands.addGym(nameField.text, addressField.text, dialog.chosenColor))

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
                text: dialog.editing ? dialog.gym.name : ""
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
                text: dialog.editing ? SetupCorrections.addressOf(dialog.gym) : ""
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
                            onActivated: {
                                dialog.chosenColor = swatch.modelData;
                                dialog.colorPicked = true;
                            }
                        }
                    }
                }
            }
        }
    }
}
