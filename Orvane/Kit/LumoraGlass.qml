import QtQuick
import Qt5Compat.GraphicalEffects
import Lumora

// A panel surface for any content: translucent glass tinted with `tint`, or, with Reduce
// Transparency or Lumora.forceSolidPanels, a solid `deep` panel with a hairline inside its edge.
// Give it a `backdrop` (the item drawn behind it, such as the window's LumoraBackground) to
// blur what shows through; without one, or without shader effects, the glass is not blurred.
Item {
    id: glass

    required property color tint
    required property real cornerRadius
    property bool interactive: false
    property Item backdrop: null
    property bool reduceTransparency: Lumora.reduceTransparency
    readonly property bool isSolid: reduceTransparency || Lumora.forceSolidPanels
    readonly property bool isBlurred: !isSolid && backdrop !== null && Lumora.effectsAvailable
    readonly property color fillColor: isSolid ? Lumora.at(Lumora.deep, 0.94) : Lumora.at(tint, 0.45)
    readonly property color strokeColor: isSolid ? Lumora.hair2 : Lumora.mix(Lumora.hair, Lumora.hair2, motion.highlight)
    readonly property real strokeWidth: 1
    default property alias content: holder.data

    implicitWidth: holder.children.length === 1 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length === 1 ? holder.children[0].implicitHeight : 0

    Loader {
        anchors.fill: parent
        active: glass.isBlurred
        sourceComponent: Item {
            ShaderEffectSource {
                id: seen

                // Bound to the panel's own geometry; a moving ancestor is not followed.
                anchors.fill: parent
                visible: false
                sourceItem: glass.backdrop
                sourceRect: {
                    glass.x;
                    glass.y;
                    const origin = glass.mapToItem(glass.backdrop, 0, 0);
                    return Qt.rect(origin.x, origin.y, glass.width, glass.height);
                }
            }
            FastBlur {
                id: blurred

                anchors.fill: parent
                visible: false
                source: seen
                radius: 48
            }
            Rectangle {
                id: shape

                anchors.fill: parent
                visible: false
                radius: glass.cornerRadius
            }
            OpacityMask {
                anchors.fill: parent
                source: blurred
                maskSource: shape
            }
        }
    }

    Rectangle {
        id: surface

        anchors.fill: parent
        radius: glass.cornerRadius
        color: glass.fillColor
    }

    // The sheen of the glass: light from above, stronger under the pointer when interactive.
    Rectangle {
        anchors.fill: parent
        visible: !glass.isSolid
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
