import QtQuick
import Qt5Compat.GraphicalEffects
import Lumora

// A thin capsule bar. A number in `fraction` (0 to 1) shows determinate progress; leaving it
// undefined shows a 28 % fill that sweeps to the far end and back, or rests at the leading
// edge with Reduce Motion.
Item {
    id: bar

    property var fraction: undefined
    property bool reduceMotion: Lumora.reduceMotion
    readonly property bool isDeterminate: typeof fraction === "number" && !isNaN(fraction)
    readonly property real fillWidth: isDeterminate ? Math.max(width * motion.shownFraction, 6) : 0.28 * width
    readonly property real fillOffset: isDeterminate || !isSweeping ? 0 : 0.72 * width * motion.sweepPhase
    // From the moment the bar is first shown indeterminate, for good, unless Reduce Motion is
    // on, or comes on later.
    readonly property bool isSweeping: motion.sweep && !reduceMotion
    readonly property bool isMirrored: LayoutMirroring.enabled

    // Runs the first time the bar is on screen.
    function appear() {
        if (motion.hasAppeared || !visible)
            return;
        motion.hasAppeared = true;
        if (!isDeterminate)
            motion.sweep = true;
    }

    implicitWidth: 120
    implicitHeight: 6

    onVisibleChanged: appear()
    Component.onCompleted: appear()

    Rectangle {
        id: track

        anchors.verticalCenter: parent.verticalCenter
        width: bar.width
        height: 6
        radius: 3
        color: Lumora.hair
    }

    RectangularGlow {
        anchors.fill: fill
        visible: Lumora.effectsAvailable
        glowRadius: 20
        spread: 0
        cornerRadius: fill.radius + glowRadius
        color: Lumora.at(Lumora.mint, 0.45)
    }

    Rectangle {
        id: fill

        anchors.verticalCenter: parent.verticalCenter
        x: bar.isMirrored ? bar.width - bar.fillOffset - bar.fillWidth : bar.fillOffset
        width: bar.fillWidth
        height: 6
        radius: 3
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: bar.isMirrored ? Lumora.mintSoft : Lumora.mintDeep }
            GradientStop { position: 0.5; color: Lumora.mint }
            GradientStop { position: 1.0; color: bar.isMirrored ? Lumora.mintDeep : Lumora.mintSoft }
        }
    }

    QtObject {
        id: motion

        // The usual ease-in-out timing of the sweep.
        readonly property var easeInOut: [0.42, 0.0, 0.58, 1.0, 1.0, 1.0]
        property bool hasAppeared: false
        property bool sweep: false
        property real sweepPhase: 0
        property real shownFraction: bar.isDeterminate ? Math.min(Math.max(bar.fraction, 0), 1) : 0

        Behavior on shownFraction {
            enabled: bar.isDeterminate
            LumoraAnimation {
                ease: Lumora.easeFast
            }
        }
    }

    SequentialAnimation {
        running: bar.isSweeping
        loops: Animation.Infinite

        NumberAnimation {
            target: motion
            property: "sweepPhase"
            from: 0
            to: 1
            duration: 1800
            easing.type: Easing.BezierSpline
            easing.bezierCurve: motion.easeInOut
        }
        NumberAnimation {
            target: motion
            property: "sweepPhase"
            from: 1
            to: 0
            duration: 1800
            easing.type: Easing.BezierSpline
            easing.bezierCurve: motion.easeInOut
        }
    }
}
