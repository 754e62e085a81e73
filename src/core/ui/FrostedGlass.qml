import QtQuick
import Vantrel

// The backdrop behind this item, blurred and clipped to a rounded box: the
// frosted-glass layer of glass cards. Draws nothing when no backdrop is set.
Item {
    id: root

    // The blur's deviation in pixels.
    property real blurStrength: 10
    property real cornerRadius: 0

    ScenePositionTracker {
        id: tracker
        item: root
        relativeTo: Backdrop.item
    }

    ShaderEffectSource {
        id: sample
        visible: false
        sourceItem: Backdrop.item
        width: root.width
        height: root.height
        sourceRect: Qt.rect(tracker.position.x, tracker.position.y, root.width, root.height)
        // Sampled at a quarter of the size: a blur loses nothing by it, and
        // the texture stays small.
        textureSize: Effects.sampleSize(root.width, root.height)
        live: true
        recursive: false
    }

    ShaderEffect {
        anchors.fill: parent
        visible: Backdrop.item !== null && root.width > 0 && root.height > 0

        readonly property var source: sample
        readonly property size itemSize: Qt.size(width, height)
        readonly property real radius: root.cornerRadius
        readonly property real sigma: root.blurStrength

        fragmentShader: "qrc:/Vantrel/shaders/frosted.frag.qsb"
    }
}
