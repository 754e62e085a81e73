import QtQuick
import QtQuick.Controls.Material
import Vantrel

// A card in the theme around it: colour, corner radius and, in the light
// look, its elevation shadow. Children go inside.
Item {
    id: card

    default property alias content: body.data
    property alias fillColor: body.color
    readonly property appTheme theme: Themes.of(Material.theme === Material.Dark)

    NeonGlow {
        anchors.fill: parent
        visible: card.theme.cardElevation > 0
        shadow: CryptoTheme.elevationShadow(card.theme.cardElevation)
        cornerRadius: card.theme.cardRadius
    }

    Rectangle {
        id: body
        anchors.fill: parent
        radius: card.theme.cardRadius
        color: card.theme.cardColor
    }
}
