import QtQuick
import Lumora

// The film grain: a 90-point noise tile, made off the main thread when the overlay is created,
// repeated over the whole area at 5 % and faded in once it exists. It never takes the pointer.
// On its own it is drawn plainly; with shader effects LumoraBackground's shader blends the tile
// onto the layers beneath in overlay mode at `strength`, and the overlay draws nothing itself.
Item {
    id: overlay

    property bool isBlendedByBackdrop: false
    readonly property bool hasTile: tile.status === Image.Ready
    readonly property bool isBlended: isBlendedByBackdrop && Lumora.effectsAvailable
    // The noise tile's image, for a shader to read.
    readonly property Item tileImage: tile
    // The grain's share of the picture: 0 without a tile, 0.05 once it has faded in.
    readonly property real strength: motion.strength

    enabled: false
    clip: true

    Item {
        id: tiles

        anchors.fill: parent
        visible: !overlay.isBlended
        opacity: overlay.isBlended ? 1 : overlay.strength

        // Twice the area at half scale: the 180-pixel tile measures 90 points.
        Image {
            id: tile

            width: overlay.width * 2
            height: overlay.height * 2
            scale: 0.5
            transformOrigin: Item.TopLeft
            source: Lumora.grainTileSource
            sourceSize: Qt.size(180, 180)
            fillMode: Image.Tile
            asynchronous: true
            // Every overlay makes a tile of its own.
            cache: false
            smooth: true
        }
    }

    QtObject {
        id: motion

        property real strength: overlay.hasTile ? 0.05 : 0

        Behavior on strength {
            LumoraAnimation {
                ease: Lumora.easeSlow
            }
        }
    }
}
