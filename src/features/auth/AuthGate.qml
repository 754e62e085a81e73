import QtQuick
import Vantrel
import Vantrel.Auth

// Shows what the latest authentication state calls for. Nothing else switches
// between the login screen and the main screen.
Item {
    id: gate

    AuthGateModel {
        id: gateModel
    }

    Loader {
        id: pageLoader
        objectName: "gatePage"
        anchors.fill: parent
        sourceComponent: {
            switch (gateModel.page) {
            case AuthGateModel.Progress:
                return progressPage;
            case AuthGateModel.Error:
                return errorPage;
            case AuthGateModel.Login:
                return loginPage;
            default:
                return null;
            }
        }
    }
    // A Loader makes its item in a context of its own, so the pages take
    // what they show from the gate through bindings rather than by id.
    Binding {
        target: pageLoader.item
        property: "message"
        value: gateModel.errorText
        when: gateModel.page === AuthGateModel.Error
    }

    // Loaded by address so the main screen can arrive without touching the gate.
    Loader {
        objectName: "mainPage"
        anchors.fill: parent
        active: gateModel.page === AuthGateModel.Main
        source: active ? gateModel.mainScreenUrl : ""
    }

    Component {
        id: progressPage
        Item {
            objectName: "progressPage"
            ProgressSpinner {
                anchors.centerIn: parent
                size: 40
                strokeWidth: 4
                color: Colors.primaryBlue
            }
        }
    }

    Component {
        id: errorPage
        Item {
            id: errorItem
            objectName: "authErrorPage"
            property string message
            Column {
                anchors.centerIn: parent
                spacing: 16
                MaterialIcon {
                    icon: "error"
                    size: 64
                    color: Colors.red500
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                Text {
                    objectName: "authErrorText"
                    textFormat: Text.PlainText
                    text: errorItem.message
                    anchors.horizontalCenter: parent.horizontalCenter
                }
            }
        }
    }

    Component {
        id: loginPage
        LoginScreen {
            objectName: "loginScreen"
        }
    }
}
