pragma ComponentBehavior: Bound
import QtQuick
import Vantrel
import Vantrel.Auth

// The coach signs in here. The screen never navigates: a successful sign-in
// stays busy until the gate puts the main screen in its place.
Item {
    id: screen

    LoginController {
        id: controller
    }
    // A sign-in that succeeded stays busy until the main screen replaces this one.
    CommandGate {
        id: signInGate
        oneShot: true
    }

    function signIn() {
        signInGate.run(() => controller.signIn(emailField.text, passwordField.text));
    }

    // The background runs diagonally from the top left to the bottom right: a
    // vertical gradient on a square as long as the window's diagonal, turned
    // so its axis lies along that diagonal.
    Item {
        anchors.fill: parent
        clip: true
        Rectangle {
            readonly property real diagonal: Math.sqrt(screen.width * screen.width
                                                       + screen.height * screen.height)
            anchors.centerIn: parent
            width: diagonal
            height: diagonal
            rotation: Math.atan2(screen.height, screen.width) * 180 / Math.PI - 90
            gradient: Gradient {
                GradientStop { position: 0; color: Colors.deepNavy }
                GradientStop { position: 1; color: Colors.loginGradientEnd }
            }
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, card.height + 48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Rectangle {
            id: card
            objectName: "loginCard"
            width: 400
            height: content.implicitHeight + 64
            x: (flick.width - width) / 2
            y: (flick.contentHeight - height) / 2
            radius: 20
            border.width: 1.5
            border.color: Qt.rgba(1, 1, 1, 0.2)
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.10) }
                GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0.05) }
            }

            Column {
                id: content
                x: 32
                y: 32
                width: card.width - 64
                spacing: 0

                MaterialIcon {
                    icon: "fitness_center"
                    size: 64
                    color: Colors.neonCyan
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                Item { width: 1; height: 16 }
                Text {
                    textFormat: Text.PlainText
                    text: "VANTREL COACH"
                    color: "white"
                    font.pixelSize: Type.headlineSmall
                    font.bold: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                Item { width: 1; height: 8 }
                Text {
                    textFormat: Text.PlainText
                    text: "Zaloguj się do panelu trenera"
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.pixelSize: Type.body
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                Item { width: 1; height: 32 }
                AuthTextField {
                    id: emailField
                    objectName: "emailField"
                    width: parent.width
                    label: "Email"
                    iconName: "email"
                    // The keys start here: Tab goes on to the password, the
                    // button and the link.
                    Component.onCompleted: emailField.input.forceActiveFocus()
                    onAccepted: passwordField.input.forceActiveFocus()
                }
                Item { width: 1; height: 16 }
                AuthTextField {
                    id: passwordField
                    objectName: "passwordField"
                    width: parent.width
                    label: "Hasło"
                    iconName: "lock"
                    password: true
                    onAccepted: screen.signIn()
                }
                Item { width: 1; height: 16; visible: errorLine.visible }
                Text {
                    id: errorLine
                    objectName: "errorText"
                    textFormat: Text.PlainText
                    width: parent.width
                    visible: controller.errorText !== ""
                    text: controller.errorText
                    color: Colors.red300
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    // Read where it stands, and announced when it appears:
                    // nothing else tells a screen reader the sign-in failed.
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
                Item { width: 1; height: 24 }
                Rectangle {
                    id: signInButton
                    objectName: "signInButton"
                    width: parent.width
                    height: 48
                    radius: 12
                    enabled: !controller.busy
                    color: Colors.neonCyan
                    opacity: enabled ? 1 : 0.6

                    Text {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        visible: !controller.busy
                        text: "ZALOGUJ SIĘ"
                        color: Colors.deepNavy
                        font.pixelSize: Type.bodyLarge
                        font.bold: true
                    }
                    // Made only while busy: the spinner's canvas is costly to
                    // create and the first frame does not need it.
                    Loader {
                        objectName: "signInSpinner"
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        active: controller.busy
                        visible: active
                        // Loaded by address: an inline component of this bound
                        // file may not be made by the loader.
                        source: "qrc:/Vantrel/core/ui/ProgressSpinner.qml"
                        onLoaded: {
                            item.size = 20;
                            item.strokeWidth = 2;
                            item.color = Colors.deepNavy;
                        }
                    }
                    KeyButtonArea {
                        id: signInKeys
                        objectName: "signInKeys"
                        name: "Zaloguj się"
                        ringRadius: signInButton.radius
                        onActivated: screen.signIn()
                    }
                }
                Item { width: 1; height: 16 }
                Text {
                    id: signUpLink
                    objectName: "signUpLink"
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: controller.signUpText
                    color: Colors.neonCyan
                    font.pixelSize: Type.caption
                    padding: 8
                    KeyButtonArea {
                        objectName: "signUpKeys"
                        name: signUpLink.text
                        ringRadius: 8
                        onActivated: MessageBar.note(controller.accountInfoText)
                    }
                }
            }
        }
    }

    // Where the card is in a window too low to show all of it; a plain mark,
    // since this screen loads no controls module.
    Rectangle {
        objectName: "loginScrollMark"
        visible: flick.visibleArea.heightRatio < 1
        x: flick.width - width - 3
        y: flick.visibleArea.yPosition * flick.height
        width: 4
        height: flick.visibleArea.heightRatio * flick.height
        radius: 2
        color: Qt.rgba(1, 1, 1, 0.4)
    }
}
