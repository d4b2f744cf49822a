import QtQuick
import QtTest
import Lumora

// Run with Lumora::setForceSolidPanels() called at start, as the design preview does, and with
// ORVANE_REDUCE_MOTION=1 and ORVANE_REDUCE_TRANSPARENCY=1 in the environment.
Item {
    id: root

    width: 600
    height: 400

    Component {
        id: glassComponent

        LumoraGlass {
            width: 200
            height: 100
            tint: Lumora.lift
            cornerRadius: 18
        }
    }

    Component {
        id: barComponent

        LumoraProgressBar {
            width: 300
        }
    }

    Component {
        id: backgroundComponent

        LumoraBackground {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "SolidPanelsAndOverrides"
        when: windowShown

        function test_overridesAreRead() {
            verify(Lumora.forceSolidPanels);
            verify(Lumora.reduceMotion);
            verify(Lumora.reduceTransparency);
        }

        function test_glassIsSolidWhenForced_data() {
            return [
                { tag: "whatever Reduce Transparency says", reduceTransparency: false },
                { tag: "and with Reduce Transparency", reduceTransparency: true }
            ];
        }

        function test_glassIsSolidWhenForced(data) {
            const glass = createTemporaryObject(glassComponent, root, { reduceTransparency: data.reduceTransparency, interactive: true });
            verify(glass.isSolid);
            verify(!glass.isBlurred);
            verify(Qt.colorEqual(glass.fillColor, Lumora.at(Lumora.deep, 0.94)));
            verify(Qt.colorEqual(glass.strokeColor, Lumora.hair2));
            compare(glass.strokeWidth, 1);
        }

        function test_solidPanelIsDrawn() {
            const glass = createTemporaryObject(glassComponent, root);
            waitForRendering(glass);
            const image = grabImage(glass);
            // deep at 94 % over the window's white: the middle is nearly deep itself.
            const middle = image.pixel(100, 50);
            const deep = Lumora.deep;
            verify(Math.abs(middle.r - (0.94 * deep.r + 0.06)) < 0.02
                   && Math.abs(middle.g - (0.94 * deep.g + 0.06)) < 0.02
                   && Math.abs(middle.b - (0.94 * deep.b + 0.06)) < 0.02, "middle " + middle);
        }

        function test_defaultsFollowReduceMotion() {
            const bar = createTemporaryObject(barComponent, root);
            verify(!bar.isSweeping);
            compare(bar.fillOffset, 0);
            const background = createTemporaryObject(backgroundComponent, root);
            verify(!background.isDrifting);
            compare(background.drift, -1);
        }
    }
}
