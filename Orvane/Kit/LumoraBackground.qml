import QtQuick
import QtQuick.Shapes
import Qt5Compat.GraphicalEffects as Effects
import Lumora

// The living backdrop of every window: a dark violet gradient, four soft glows that drift back
// and forth over 34 s (still, at their start, with Reduce Motion), a vignette and the film
// grain. With shader effects the glows are blurred and screen-blended and the grain overlay-
// blended, all inside one layer, so no blending reaches the window content in front. Without
// them (Qt Quick's software renderer) the same layers are drawn plainly.
Item {
    id: background

    property bool reduceMotion: Lumora.reduceMotion
    readonly property bool effectsEnabled: Lumora.effectsAvailable
    // From -1 to 1: each glow sits at its centre shifted by drift × its travel.
    readonly property real drift: motion.drift
    readonly property bool isDrifting: motion.drifting
    readonly property var glows: [glow1, glow2, glow3, glow4]

    // Runs the first time the backdrop is on screen.
    function appear() {
        if (!motion.hasAppeared && visible)
            motion.hasAppeared = true;
    }

    layer.enabled: effectsEnabled

    onVisibleChanged: appear()
    Component.onCompleted: appear()

    // One glow of the table, on a layer of the whole area.
    component Glow: Item {
        id: glowLayer

        required property color tone
        required property real diameterOfWidth
        required property real centreXOfWidth
        required property real centreYOfHeight
        required property point travel
        required property real drift
        required property bool isBlurred
        // The layer is drawn at `renderScale` of its size in points; the values below are in points.
        required property real renderScale
        readonly property real diameter: diameterOfWidth * width / renderScale
        readonly property real blurRadius: 0.14 * diameter
        readonly property real centreX: centreXOfWidth * width / renderScale + travel.x * drift
        readonly property real centreY: centreYOfHeight * height / renderScale + travel.y * drift
        readonly property real drawnDiameter: diameter * renderScale
        readonly property real drawnX: centreX * renderScale
        readonly property real drawnY: centreY * renderScale

        // With effects the disc stays put and only its blurred copy moves, so the blur is
        // worked out once per size.
        Shape {
            id: disc

            x: glowLayer.isBlurred ? 0 : glowLayer.drawnX - width / 2
            y: glowLayer.isBlurred ? 0 : glowLayer.drawnY - height / 2
            width: glowLayer.drawnDiameter
            height: glowLayer.drawnDiameter
            visible: !glowLayer.isBlurred

            ShapePath {
                strokeWidth: -1
                strokeColor: "transparent"
                fillGradient: RadialGradient {
                    centerX: disc.width / 2
                    centerY: disc.height / 2
                    centerRadius: disc.width / 2
                    focalX: centerX
                    focalY: centerY
                    GradientStop { position: 0.0; color: Lumora.at(glowLayer.tone, 0.55) }
                    GradientStop { position: 0.5; color: Lumora.at(glowLayer.tone, 0.16) }
                    GradientStop { position: 1.0; color: "transparent" }
                }
                startX: 0
                startY: 0
                PathLine { x: disc.width; y: 0 }
                PathLine { x: disc.width; y: disc.height }
                PathLine { x: 0; y: disc.height }
                PathLine { x: 0; y: 0 }
            }
        }

        Loader {
            x: glowLayer.drawnX - width / 2
            y: glowLayer.drawnY - height / 2
            width: glowLayer.drawnDiameter
            height: glowLayer.drawnDiameter
            active: glowLayer.isBlurred
            sourceComponent: Effects.GaussianBlur {
                source: disc
                radius: glowLayer.blurRadius * glowLayer.renderScale
                samples: 33
                transparentBorder: true
                cached: true
            }
        }
    }

    // The gradients, glows and vignette are soft everywhere: with effects they are drawn at
    // a third of the resolution and scaled up, which costs a ninth of the pixels in every blending
    // pass and looks the same. The grain stays sharp.
    Item {
        id: stage

        readonly property real renderScale: background.effectsEnabled ? 1 / 3 : 1

        width: background.width * renderScale
        height: background.height * renderScale
        scale: 1 / renderScale
        transformOrigin: Item.TopLeft

        Shape {
            id: base

            anchors.fill: parent
            visible: !background.effectsEnabled

            ShapePath {
                strokeWidth: -1
                strokeColor: "transparent"
                // Corner to corner, with the bands parallel to the other diagonal, as a gradient
                // laid out in the unit square and stretched over the area.
                fillGradient: LinearGradient {
                    readonly property real reach: 2 * base.width * base.height / Math.max(1, base.width * base.width + base.height * base.height)

                    x1: 0
                    y1: 0
                    x2: base.height * reach
                    y2: base.width * reach
                    GradientStop { position: 0.0; color: Lumora.ground2 }
                    GradientStop { position: 0.5; color: Lumora.ground }
                    GradientStop { position: 1.0; color: Lumora.void }
                }
                startX: 0
                startY: 0
                PathLine { x: base.width; y: 0 }
                PathLine { x: base.width; y: base.height }
                PathLine { x: 0; y: base.height }
                PathLine { x: 0; y: 0 }
            }
        }

        Glow {
            id: glow1

            width: stage.width
            height: stage.height
            visible: !background.effectsEnabled
            renderScale: stage.renderScale
            drift: background.drift
            isBlurred: background.effectsEnabled
            tone: Lumora.peri
            diameterOfWidth: 0.85
            centreXOfWidth: 0.08
            centreYOfHeight: 0.10
            travel: Qt.point(40, -26)
        }
        Glow {
            id: glow2

            width: stage.width
            height: stage.height
            visible: !background.effectsEnabled
            renderScale: stage.renderScale
            drift: background.drift
            isBlurred: background.effectsEnabled
            tone: Lumora.mint
            diameterOfWidth: 0.55
            centreXOfWidth: 0.82
            centreYOfHeight: 0.30
            travel: Qt.point(-34, 30)
        }
        Glow {
            id: glow3

            width: stage.width
            height: stage.height
            visible: !background.effectsEnabled
            renderScale: stage.renderScale
            drift: background.drift
            isBlurred: background.effectsEnabled
            tone: Lumora.orchid
            diameterOfWidth: 0.62
            centreXOfWidth: 0.62
            centreYOfHeight: 0.96
            travel: Qt.point(26, -34)
        }
        Glow {
            id: glow4

            width: stage.width
            height: stage.height
            visible: !background.effectsEnabled
            renderScale: stage.renderScale
            drift: background.drift
            isBlurred: background.effectsEnabled
            tone: Lumora.lav
            diameterOfWidth: 0.45
            centreXOfWidth: 0.24
            centreYOfHeight: 0.82
            travel: Qt.point(-28, -20)
        }

        Shape {
            id: vignette

            anchors.fill: parent
            visible: !background.effectsEnabled

            ShapePath {
                strokeWidth: -1
                strokeColor: "transparent"
                fillGradient: RadialGradient {
                    centerX: vignette.width / 2
                    centerY: vignette.height / 2
                    centerRadius: 0.78 * Math.max(vignette.width, vignette.height)
                    focalX: centerX
                    focalY: centerY
                    focalRadius: 0.32 * Math.min(vignette.width, vignette.height)
                    GradientStop { position: 0.0; color: "transparent" }
                    GradientStop { position: 1.0; color: Lumora.at(Lumora.void, 0.55) }
                }
                startX: 0
                startY: 0
                PathLine { x: vignette.width; y: 0 }
                PathLine { x: vignette.width; y: vignette.height }
                PathLine { x: 0; y: vignette.height }
                PathLine { x: 0; y: 0 }
            }
        }

        // The blended stack: each step takes the one before as its ground.
        Loader {
            id: blended

            anchors.fill: parent
            active: background.effectsEnabled
            sourceComponent: Item {
                Effects.Blend {
                    id: withGlow1

                    anchors.fill: parent
                    visible: false
                    source: base
                    foregroundSource: glow1
                    mode: "screen"
                }
                Effects.Blend {
                    id: withGlow2

                    anchors.fill: parent
                    visible: false
                    source: withGlow1
                    foregroundSource: glow2
                    mode: "screen"
                }
                Effects.Blend {
                    id: withGlow3

                    anchors.fill: parent
                    visible: false
                    source: withGlow2
                    foregroundSource: glow3
                    mode: "screen"
                }
                Effects.Blend {
                    id: withGlow4

                    anchors.fill: parent
                    visible: false
                    source: withGlow3
                    foregroundSource: glow4
                    mode: "screen"
                }
                Effects.Blend {
                    id: withVignette

                    anchors.fill: parent
                    source: withGlow4
                    foregroundSource: vignette
                    mode: "normal"
                }
            }
        }
    }

    GrainOverlay {
        anchors.fill: parent
        ground: blended.item
    }

    QtObject {
        id: motion

        // The usual ease-in-out timing of the drift.
        readonly property var easeInOut: [0.42, 0.0, 0.58, 1.0, 1.0, 1.0]
        property bool hasAppeared: false
        // Reduce Motion may be known only after the backdrop appeared; it stops the drift then.
        readonly property bool drifting: hasAppeared && !background.reduceMotion
        property real drift: -1

        // The ease-in-out curve (cubic Bézier 0.42, 0, 0.58, 1) at `x`, found by bisection.
        function eased(x) {
            const bezier = (t, a, b) => 3 * a * t * (1 - t) * (1 - t) + 3 * b * t * t * (1 - t) + t * t * t;
            let low = 0, high = 1, t = x;
            for (let i = 0; i < 24; ++i) {
                t = (low + high) / 2;
                if (bezier(t, easeInOut[0], easeInOut[2]) < x) low = t;
                else high = t;
            }
            return bezier(t, easeInOut[1], easeInOut[3]);
        }
    }

    // The glows move a few points a second, so the drift is stepped every 1.5 s
    // rather than every frame: each step redraws the whole blended stack, which costs a
    // software renderer dearly, and steps this small cannot be told from smooth motion.
    Timer {
        id: driftClock

        readonly property real halfPeriod: 34000
        property real startedAt: 0

        interval: 1500
        repeat: true
        running: motion.drifting
        onRunningChanged: if (running) startedAt = Date.now()
        onTriggered: {
            const phase = ((Date.now() - startedAt) % (2 * halfPeriod)) / halfPeriod;
            const progress = phase < 1 ? phase : 2 - phase;
            motion.drift = -1 + 2 * motion.eased(progress);
        }
    }
}
