pragma ComponentBehavior: Bound
import QtQuick
import Vantrel
import Vantrel.Dashboard

// A frosted counter card that lifts and glows in its accent when hovered.
Item {
    id: card

    property string icon
    property string label
    property string value
    property color accent

    readonly property bool hovered: mouse.containsMouse
    property real hover: hovered ? 1 : 0
    readonly property statCardLook look: DashboardStyle.statCard(accent, hover)

    Behavior on hover  {
        NumberAnimation {
            duration: DashboardStyle.hoverDuration
            easing.type: Easing.OutCubic
        }
    }

    scale: look.scale

    // Read as one line, the figure first: "5, Aktywni Klienci".
    Accessible.role: Accessible.StaticText
    Accessible.name: card.value + ", " + card.label

    NeonGlow {
        anchors.fill: parent
        shadow: card.look.shadow
        cornerRadius: 20
    }
    NeonGlow {
        anchors.fill: parent
        shadow: card.look.glow
        cornerRadius: 20
    }
    FrostedGlass {
        anchors.fill: parent
        cornerRadius: 20
    }
    GradientBox {
        anchors.fill: parent
        radius: 20
        borderColor: card.look.borderColor
        borderWidth: 1.5
        colors: [card.look.gradientStart, card.look.gradientMiddle, card.look.gradientEnd]
    }

    Item {
        anchors.fill: parent
        anchors.margins: 20

        Item {
            id: iconTile
            width: 56
            height: 56

            NeonGlow {
                anchors.fill: parent
                shadow: card.look.iconTileGlow
                cornerRadius: 14
            }
            GradientBox {
                anchors.fill: parent
                radius: 14
                borderColor: card.look.iconTileBorder
                borderWidth: 1
                colors: [card.look.iconTileStart, card.look.iconTileEnd]
            }
            MaterialIcon {
                anchors.centerIn: parent
                icon: card.icon
                size: 32
                color: card.accent
                layer.enabled: true
                layer.effect: SoftShadow {
                    color: card.look.iconGlow
                    blurRadius: 8
                }
            }
        }

        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: 4

            Text {
                objectName: "statValue"
                textFormat: Text.PlainText
                text: card.value
                color: "white"
                font.pixelSize: Type.display
                font.bold: true
            }
            Text {
                objectName: "statLabel"
                textFormat: Text.PlainText
                width: parent.width
                text: card.label
                color: Qt.rgba(1, 1, 1, 0.7)
                font.pixelSize: Type.body
                font.weight: FontWeights.medium
                font.letterSpacing: 0.3
                elide: Text.ElideRight
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
    }
}
