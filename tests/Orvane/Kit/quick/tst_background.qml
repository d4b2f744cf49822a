import QtQuick
import QtTest
import Lumora

Item {
    id: root

    width: 1320
    height: 860

    Component {
        id: backgroundComponent

        LumoraBackground {
            anchors.fill: parent
            reduceMotion: true
        }
    }

    Component {
        id: resolutionsComponent

        Item {
            readonly property alias background: background
            readonly property alias third: third

            anchors.fill: parent

            LumoraBackground {
                id: background

                anchors.fill: parent
                reduceMotion: true
            }
            // The same backdrop drawn into a third of the pixels.
            ShaderEffectSource {
                id: third

                width: 440
                height: 287
                visible: false
                sourceItem: background
                textureSize: Qt.size(440, 287)
            }
        }
    }

    TestCase {
        name: "Background"
        when: windowShown

        function test_glowsAtRest_data() {
            // At rest the glows sit at their centre less their travel: x grows rightwards, y
            // downwards, so a travel of (40, -26) rests 40 left of and 26 below the centre.
            return [
                { tag: "peri", index: 0, tone: Lumora.peri, diameter: 0.85 * 1320, x: 0.08 * 1320 - 40, y: 0.10 * 860 + 26 },
                { tag: "mint", index: 1, tone: Lumora.mint, diameter: 0.55 * 1320, x: 0.82 * 1320 + 34, y: 0.30 * 860 - 30 },
                { tag: "orchid", index: 2, tone: Lumora.orchid, diameter: 0.62 * 1320, x: 0.62 * 1320 - 26, y: 0.96 * 860 + 34 },
                { tag: "lav", index: 3, tone: Lumora.lav, diameter: 0.45 * 1320, x: 0.24 * 1320 + 28, y: 0.82 * 860 + 20 }
            ];
        }

        function test_glowsAtRest(data) {
            const background = createTemporaryObject(backgroundComponent, root);
            const glow = background.glows[data.index];
            verify(Qt.colorEqual(glow.tone, data.tone));
            fuzzyCompare(glow.diameter, data.diameter, 1e-9);
            fuzzyCompare(glow.blurRadius, 0.14 * data.diameter, 1e-9);
            fuzzyCompare(glow.centreX, data.x, 1e-9);
            fuzzyCompare(glow.centreY, data.y, 1e-9);
        }

        function test_firstGlowInAWideWindow() {
            const background = createTemporaryObject(backgroundComponent, root);
            fuzzyCompare(background.glows[0].diameter, 1122, 1e-9);
            fuzzyCompare(background.glows[0].blurRadius, 157.08, 1e-9);
        }

        function test_drift_data() {
            return [
                { tag: "with Reduce Motion", reduceMotion: true, drifts: false },
                { tag: "without Reduce Motion", reduceMotion: false, drifts: true }
            ];
        }

        function test_drift(data) {
            const background = createTemporaryObject(backgroundComponent, root, { reduceMotion: data.reduceMotion });
            compare(background.isDrifting, data.drifts);
            if (data.drifts) {
                tryVerify(() => background.drift > -1, 3000);
                verify(background.glows[0].centreX > 0.08 * 1320 - 40);
            } else {
                compare(background.drift, -1);
            }
        }

        function test_sameAtAThirdOfTheResolution() {
            const scene = createTemporaryObject(resolutionsComponent, root);
            waitForRendering(scene.background);
            const full = grabImage(scene.background);
            scene.third.visible = true;
            waitForRendering(scene.third);
            const third = grabImage(scene.third);
            // Every ninth pixel of the whole against its pixel of the third: the glows keep their
            // size and softness, whatever the resolution. The grain moves a channel by 2 % at most.
            let worst = 0;
            for (let y = 10; y < 280; y += 30) {
                for (let x = 10; x < 430; x += 30) {
                    const a = full.pixel(3 * x + 1, 3 * y + 1);
                    const b = third.pixel(x, y);
                    worst = Math.max(worst, Math.abs(a.r - b.r), Math.abs(a.g - b.g), Math.abs(a.b - b.b));
                }
            }
            verify(worst < 0.035, "largest difference " + worst);
        }

        function test_drawsTheGlows() {
            const background = createTemporaryObject(backgroundComponent, root);
            waitForRendering(background);
            const image = grabImage(background);
            // The mint glow's centre is green; the corner away from every glow is the dark
            // end of the gradient under the vignette.
            const glow = image.pixel(0.82 * 1320 + 34, 0.30 * 860 - 30);
            verify(glow.g > glow.r && glow.g > 0.2, "mint glow " + glow);
            const corner = image.pixel(1319, 2);
            verify(corner.r < 0.1 && corner.g < 0.1 && corner.b < 0.2, "corner " + corner);
        }
    }
}
