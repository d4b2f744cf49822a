import QtQuick
import QtQuick.Shapes
import Lumora

// The living backdrop of every window: a dark violet gradient, four soft glows that drift back
// and forth over 34 s (still, at their start, with Reduce Motion), a vignette and the film
// grain. With shader effects one shader draws it all in closed form (shaders/backdrop.frag):
// each glow is its disc blurred by a Gaussian of 0.14 × its diameter and screen-blended, the same
// picture at any resolution, and the grain is blended in overlay mode; no blending reaches the
// window content in front. A second, coarse copy without grain and blurred further is the
// `frost` every LumoraGlass on this backdrop shows through. Without shader effects (Qt Quick's
// software renderer) the same layers are drawn plainly, the glows unblurred.
Item {
    id: background

    property bool reduceMotion: Lumora.reduceMotion
    readonly property bool effectsEnabled: Lumora.effectsAvailable
    // From -1 to 1: each glow sits at its centre shifted by drift × its travel.
    readonly property real drift: motion.drift
    readonly property bool isDrifting: motion.drifting
    // Frame by frame with a graphics processor; in steps where frames are slow.
    readonly property bool driftsInSteps: motion.drifting && Lumora.rendersSlowly
    readonly property var glows: [glow1, glow2, glow3, glow4]
    // The blurred copy of the backdrop for the glass panels in front of it: a texture of the
    // whole area, coarse and without grain; null without shader effects.
    readonly property Item frost: frostLoader.item
    // How much further the frost is blurred than the glows themselves, in points.
    readonly property real frostBlur: 32
    // What the shaders read: the grain's tile and the blurred glow's table.
    readonly property Item grainTile: grainOverlay.tileImage
    readonly property Item profileTable: profileImage

    // Runs the first time the backdrop is on screen.
    function appear() {
        if (!motion.hasAppeared && visible)
            motion.hasAppeared = true;
    }

    onVisibleChanged: appear()
    Component.onCompleted: appear()

    // One glow of the table; drawn plainly without shader effects.
    component Glow: Item {
        id: glow

        required property color tone
        required property real diameterOfWidth
        required property real centreXOfWidth
        required property real centreYOfHeight
        required property point travel
        required property real drift
        required property bool isPlain
        readonly property real diameter: diameterOfWidth * width
        readonly property real blurRadius: 0.14 * diameter
        readonly property real centreX: centreXOfWidth * width + travel.x * drift
        readonly property real centreY: centreYOfHeight * height + travel.y * drift
        // The shader's uniforms.
        readonly property vector4d place: Qt.vector4d(diameterOfWidth, centreXOfWidth, centreYOfHeight, 0)
        readonly property color opaqueTone: Qt.rgba(tone.r, tone.g, tone.b, 1)

        anchors.fill: parent
        visible: glow.isPlain

        Shape {
            id: disc

            x: glow.centreX - width / 2
            y: glow.centreY - height / 2
            width: glow.diameter
            height: glow.diameter

            ShapePath {
                strokeWidth: -1
                strokeColor: "transparent"
                fillGradient: RadialGradient {
                    centerX: disc.width / 2
                    centerY: disc.height / 2
                    centerRadius: disc.width / 2
                    focalX: centerX
                    focalY: centerY
                    GradientStop { position: 0.0; color: Lumora.at(glow.tone, 0.55) }
                    GradientStop { position: 0.5; color: Lumora.at(glow.tone, 0.16) }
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
    }

    // The backdrop in closed form; `extraBlur` points of blur beyond the glows' own.
    component Picture: ShaderEffect {
        required property Item backdrop
        property real extraBlur: 0
        readonly property Item profile: backdrop.profileTable
        readonly property size area: Qt.size(width, height)
        readonly property real drift: backdrop.drift
        readonly property color ground2: Lumora.ground2
        readonly property color ground: Lumora.ground
        readonly property color voidTone: Lumora.void
        readonly property color tone1: backdrop.glows[0].opaqueTone
        readonly property color tone2: backdrop.glows[1].opaqueTone
        readonly property color tone3: backdrop.glows[2].opaqueTone
        readonly property color tone4: backdrop.glows[3].opaqueTone
        readonly property vector4d place1: backdrop.glows[0].place
        readonly property vector4d place2: backdrop.glows[1].place
        readonly property vector4d place3: backdrop.glows[2].place
        readonly property vector4d place4: backdrop.glows[3].place
        readonly property vector4d travel12: Qt.vector4d(backdrop.glows[0].travel.x, backdrop.glows[0].travel.y,
                                                         backdrop.glows[1].travel.x, backdrop.glows[1].travel.y)
        readonly property vector4d travel34: Qt.vector4d(backdrop.glows[2].travel.x, backdrop.glows[2].travel.y,
                                                         backdrop.glows[3].travel.x, backdrop.glows[3].travel.y)

        fragmentShader: "qrc:/Lumora/shaders/backdrop.frag.qsb"
    }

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

        drift: background.drift
        isPlain: !background.effectsEnabled
        tone: Lumora.peri
        diameterOfWidth: 0.85
        centreXOfWidth: 0.08
        centreYOfHeight: 0.10
        travel: Qt.point(40, -26)
    }
    Glow {
        id: glow2

        drift: background.drift
        isPlain: !background.effectsEnabled
        tone: Lumora.mint
        diameterOfWidth: 0.55
        centreXOfWidth: 0.82
        centreYOfHeight: 0.30
        travel: Qt.point(-34, 30)
    }
    Glow {
        id: glow3

        drift: background.drift
        isPlain: !background.effectsEnabled
        tone: Lumora.orchid
        diameterOfWidth: 0.62
        centreXOfWidth: 0.62
        centreYOfHeight: 0.96
        travel: Qt.point(26, -34)
    }
    Glow {
        id: glow4

        drift: background.drift
        isPlain: !background.effectsEnabled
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

    // The blurred glow's table, read by both shaders.
    Image {
        id: profileImage

        visible: false
        source: background.effectsEnabled ? Lumora.glowProfileSource : ""
        smooth: true
        cache: true
    }

    // The picture is soft everywhere, so it is drawn at half a pixel a point, whatever the screen,
    // and the grain on top at every pixel; where the drift moves in steps both are kept between
    // them, and a frame only shows them.
    Loader {
        anchors.fill: parent
        active: background.effectsEnabled
        sourceComponent: ShaderEffect {
            readonly property Item picture: ShaderEffectSource {
                parent: background
                width: background.width
                height: background.height
                visible: false
                hideSource: true
                smooth: true
                textureSize: Qt.size(Math.max(1, Math.ceil(width / 2)), Math.max(1, Math.ceil(height / 2)))
                sourceItem: Picture {
                    backdrop: background
                    width: background.width
                    height: background.height
                }
            }
            readonly property Item grain: background.grainTile
            readonly property size area: Qt.size(width, height)
            readonly property real grainStrength: grainOverlay.strength

            fragmentShader: "qrc:/Lumora/shaders/grain.frag.qsb"
            layer.enabled: background.driftsInSteps
        }
    }

    // A sixth of a pixel a point is plenty for the further blurred copy.
    Loader {
        id: frostLoader

        anchors.fill: parent
        active: background.effectsEnabled
        sourceComponent: ShaderEffectSource {
            readonly property real coarseness: 6

            // Only the glass shows it.
            visible: false
            hideSource: true
            textureSize: Qt.size(Math.max(1, Math.ceil(width / coarseness)), Math.max(1, Math.ceil(height / coarseness)))
            smooth: true
            sourceItem: Picture {
                backdrop: background
                width: background.width
                height: background.height
                extraBlur: background.frostBlur
            }
        }
    }

    GrainOverlay {
        id: grainOverlay

        anchors.fill: parent
        isBlendedByBackdrop: background.effectsEnabled
    }

    QtObject {
        id: motion

        // The usual ease-in-out timing of the drift.
        readonly property var easeInOut: [0.42, 0.0, 0.58, 1.0, 1.0, 1.0]
        property bool hasAppeared: false
        // Reduce Motion may be known only after the backdrop appeared; it stops the drift then.
        // A pinned drift never moves.
        readonly property bool drifting: hasAppeared && !background.reduceMotion && !Lumora.hasPinnedDrift
        property real drift: Lumora.hasPinnedDrift ? Lumora.pinnedDrift : -1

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

    // With a graphics processor the glows glide frame by frame: -1 to 1 in 34 s, eased in and
    // out, and back.
    SequentialAnimation {
        running: motion.drifting && !Lumora.rendersSlowly
        loops: Animation.Infinite

        NumberAnimation {
            target: motion
            property: "drift"
            from: -1
            to: 1
            duration: driftClock.halfPeriod
            easing.type: Easing.BezierSpline
            easing.bezierCurve: motion.easeInOut
        }
        NumberAnimation {
            target: motion
            property: "drift"
            from: 1
            to: -1
            duration: driftClock.halfPeriod
            easing.type: Easing.BezierSpline
            easing.bezierCurve: motion.easeInOut
        }
    }

    // Where frames are slow the drift is stepped every 1.5 s rather than every frame: each step
    // redraws the backdrop and its frost, which costs a software renderer dearly, and the glows
    // move a few points a second, so steps this small cannot be told from smooth motion.
    Timer {
        id: driftClock

        readonly property real halfPeriod: 34000
        property real startedAt: 0

        interval: 1500
        repeat: true
        running: background.driftsInSteps
        onRunningChanged: if (running) startedAt = Date.now()
        onTriggered: {
            const phase = ((Date.now() - startedAt) % (2 * halfPeriod)) / halfPeriod;
            const progress = phase < 1 ? phase : 2 - phase;
            motion.drift = -1 + 2 * motion.eased(progress);
        }
    }
}
