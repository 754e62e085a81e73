import QtQuick
import Vantrel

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
                return mainPage;
            }
        }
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
            objectName: "authErrorPage"
            Column {
                anchors.centerIn: parent
                spacing: 16
                MaterialIcon {
                    icon: "error"
                    size: 64
                    color: "#F44336"
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                Text {
                    objectName: "authErrorText"
                    text: gateModel.errorText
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

    // Loaded by address so the main screen can arrive without touching the gate.
    Component {
        id: mainPage
        Loader {
            objectName: "mainPage"
            source: gateModel.mainScreenUrl
        }
    }
}
