import QtQuick

// Stands in for the main screen until the module has one: deliberately empty.
Item {
    objectName: "mainScreenPlaceholder"
}
