import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// The root: the light theme, the gate as home, and a stack that full screens
// are pushed onto.
ApplicationWindow {
    id: root
    width: 1280
    height: 800
    visible: true
    title: "Vantrel Coach"

    Material.theme: Material.Light
    Material.primary: "#1565C0"
    Material.accent: "#1565C0"
    Material.background: "#F5F5F5"
    Material.foreground: "#000000"
    color: "#F5F5F5"

    StackView {
        id: navigator
        objectName: "navigator"
        anchors.fill: parent
        initialItem: AuthGate {
            objectName: "authGate"
        }
    }
}
