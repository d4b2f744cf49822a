import QtQuick
import Lumora

// A panel surface for any content: frosted glass tinted with `tint`, or, with Reduce
// Transparency or Lumora.forceSolidPanels, a solid `deep` panel with a hairline inside its edge.
// Give it a `backdrop` (the window's LumoraBackground behind it) and, with shader effects, it
// shows the backdrop's frost, the blurred copy made once per drift step, at its own place
// (shaders/glass.frag): tinted, lit from above, and never lighter than the solid panel there,
// so its text keeps its contrast. Without a backdrop or shader effects it is a dark translucent
// panel.
Item {
    id: glass

    required property color tint
    required property real cornerRadius
    property bool interactive: false
    property Item backdrop: null
    property bool reduceTransparency: Lumora.reduceTransparency
    readonly property bool isSolid: reduceTransparency || Lumora.forceSolidPanels
    readonly property bool isBlurred: !isSolid && backdrop !== null && backdrop.frost !== null && backdrop.frost !== undefined
                                      && Lumora.effectsAvailable
    readonly property color fillColor: isSolid ? Lumora.at(Lumora.deep, 0.94) : Lumora.at(tint, 0.45)
    readonly property color strokeColor: isSolid ? Lumora.hair2 : Lumora.mix(Lumora.hair, Lumora.hair2, motion.highlight)
    readonly property real strokeWidth: 1
    default property alias content: holder.data

    implicitWidth: holder.children.length === 1 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length === 1 ? holder.children[0].implicitHeight : 0

    Loader {
        anchors.fill: parent
        active: glass.isBlurred
        sourceComponent: ShaderEffect {
            readonly property Item frost: glass.backdrop.frost
            readonly property size size: Qt.size(width, height)
            readonly property real radius: glass.cornerRadius
            readonly property point origin: placement.origin
            readonly property size area: glass.isBlurred ? Qt.size(glass.backdrop.width, glass.backdrop.height) : Qt.size(1, 1)
            readonly property color tintColour: Qt.rgba(glass.tint.r, glass.tint.g, glass.tint.b, 1)
            readonly property real tintOpacity: glass.tint.a
            readonly property color ink: Lumora.ink
            readonly property real sheen: 0.06 + 0.06 * motion.highlight
            readonly property color deep: Lumora.deep
            readonly property real solidOpacity: 0.94

            fragmentShader: "qrc:/Lumora/shaders/glass.frag.qsb"
            // Drawn again only when the frost, the place or the light changes; a frame in between
            // shows the kept picture, which a software renderer copies far quicker than it shades.
            layer.enabled: true
        }
    }

    BackdropPlacement {
        id: placement

        item: glass
        backdrop: glass.isBlurred ? glass.backdrop : null
    }

    // Unfrosted glass: a dark body that keeps text legible over whatever is behind, then the tint.
    Rectangle {
        anchors.fill: parent
        visible: !glass.isSolid && !glass.isBlurred
        radius: glass.cornerRadius
        color: Lumora.at(Lumora.deep, 0.86)
    }

    Rectangle {
        id: surface

        anchors.fill: parent
        visible: !glass.isBlurred
        radius: glass.cornerRadius
        color: glass.fillColor
    }

    // The sheen of the glass: light from above, stronger under the pointer when interactive.
    Rectangle {
        anchors.fill: parent
        visible: !glass.isSolid && !glass.isBlurred
        radius: glass.cornerRadius
        gradient: Gradient {
            GradientStop { position: 0.0; color: Lumora.at(Lumora.ink, 0.06 + 0.06 * motion.highlight) }
            GradientStop { position: 0.5; color: "transparent" }
        }
    }

    Item {
        id: holder

        anchors.fill: parent
    }

    Rectangle {
        anchors.fill: parent
        radius: glass.cornerRadius
        color: "transparent"
        border.width: glass.strokeWidth
        border.color: glass.strokeColor
    }

    HoverHandler {
        id: pointer

        enabled: glass.interactive && !glass.isSolid
    }

    QtObject {
        id: motion

        property real highlight: pointer.hovered ? 1 : 0

        Behavior on highlight {
            LumoraAnimation {
                ease: Lumora.easeMid
            }
        }
    }
}
