import QtQuick
import QtTest
import Lumora

Item {
    id: root

    width: 400
    height: 300

    Component {
        id: buttonComponent

        LumoraPillButton {
            x: 100
            y: 100
            text: "Scan again"
        }
    }

    TestCase {
        id: testCase

        readonly property color clear: "transparent"

        name: "PillButton"
        when: windowShown

        // The rows of the three colour tables: `pointer` is "away", "over" (hovering) or "down"
        // (hovering and pressed); `held` presses without the pointer, as a key would.
        function row(tag, kind, enabled, pointer, held, foreground, background, border, glow) {
            return { tag: tag, kind: kind, enabled: enabled, pointer: pointer, held: held,
                     foreground: foreground, background: background, border: border, glow: glow };
        }

        function waitForColour(button, property, expected) {
            tryVerify(() => Qt.colorEqual(button[property], expected), 3000,
                      property + " is " + button[property] + ", expected " + expected);
        }

        function init() {
            mouseMove(root, 5, 5);
        }

        function test_colourTables_data() {
            const outline = LumoraPillButton.Outline, fill = LumoraPillButton.Fill;
            const danger = LumoraPillButton.Danger, lavender = LumoraPillButton.Lavender;
            const mint = Lumora.mint, live = Lumora.live, lav = Lumora.lav, ground = Lumora.ground;
            return [
                row("outline at rest", outline, true, "away", false, mint, clear, Lumora.at(mint, 0.5), 0),
                row("outline hovered", outline, true, "over", false, mint, clear, mint, 26),
                row("outline held", outline, true, "away", true, ground, mint, mint, 0),
                row("outline pressed", outline, true, "down", false, ground, mint, mint, 26),
                row("fill at rest", fill, true, "away", false, ground, mint, Lumora.at(mint, 0.5), 0),
                row("fill hovered", fill, true, "over", false, ground, mint, mint, 26),
                row("fill held", fill, true, "away", true, ground, Lumora.mintSoft, mint, 0),
                row("danger at rest", danger, true, "away", false, live, clear, Lumora.at(live, 0.5), 0),
                row("danger hovered", danger, true, "over", false, live, clear, live, 26),
                row("danger held", danger, true, "away", true, ground, live, live, 0),
                row("lavender at rest", lavender, true, "away", false, lav, clear, Lumora.at(lav, 0.5), 0),
                row("lavender hovered", lavender, true, "over", false, lav, clear, lav, 26),
                row("lavender held", lavender, true, "away", true, ground, lav, lav, 0),
                row("outline disabled", outline, false, "away", false, Lumora.ink4, clear, Lumora.hair, 0),
                row("outline disabled under the pointer and held", outline, false, "over", true, Lumora.ink4, clear, Lumora.hair, 0),
                row("fill disabled under the pointer and held", fill, false, "over", true, Lumora.ink4, clear, Lumora.hair, 0),
                row("danger disabled and held", danger, false, "away", true, Lumora.ink4, clear, Lumora.hair, 0),
                row("lavender disabled under the pointer", lavender, false, "over", false, Lumora.ink4, clear, Lumora.hair, 0)
            ];
        }

        function test_colourTables(data) {
            const button = createTemporaryObject(buttonComponent, root, { kind: data.kind, enabled: data.enabled });
            if (data.pointer !== "away")
                mouseMove(button, button.width / 2, button.height / 2);
            if (data.pointer === "down")
                mousePress(button, button.width / 2, button.height / 2);
            if (data.held)
                button.down = true;

            waitForColour(button, "foregroundColor", data.foreground);
            waitForColour(button, "backgroundColor", data.background);
            waitForColour(button, "borderColor", data.border);
            tryCompare(button, "glowRadius", data.glow, 3000);
            // What is drawn is what the tables say.
            verify(Qt.colorEqual(button.contentItem.color, data.foreground));
            verify(Qt.colorEqual(button.background.color, data.background));
            verify(Qt.colorEqual(button.background.border.color, data.border));
            compare(button.background.border.width, 1);

            if (data.pointer === "down")
                mouseRelease(button, button.width / 2, button.height / 2);
        }

        function test_glowColour_data() {
            return [
                { tag: "outline", kind: LumoraPillButton.Outline, colour: Lumora.mint },
                { tag: "fill", kind: LumoraPillButton.Fill, colour: Lumora.mint },
                { tag: "danger", kind: LumoraPillButton.Danger, colour: Lumora.live },
                { tag: "lavender", kind: LumoraPillButton.Lavender, colour: Lumora.lav }
            ];
        }

        function test_glowColour(data) {
            const button = createTemporaryObject(buttonComponent, root, { kind: data.kind });
            verify(Qt.colorEqual(button.kindColor, data.colour));
            verify(Qt.colorEqual(button.glowColor, Lumora.at(data.colour, 0.3)));
        }

        function test_sizes_data() {
            return [
                { tag: "regular", compact: false, fontSize: 11, vertical: 12, horizontal: 26 },
                { tag: "compact", compact: true, fontSize: 9.5, vertical: 7, horizontal: 16 }
            ];
        }

        function test_sizes(data) {
            const button = createTemporaryObject(buttonComponent, root, { compact: data.compact });
            compare(button.fontSize, data.fontSize);
            compare(button.topPadding, data.vertical);
            compare(button.bottomPadding, data.vertical);
            compare(button.leftPadding, data.horizontal);
            compare(button.rightPadding, data.horizontal);
            compare(button.contentItem.font.family, Lumora.labelFamily);
            // QFont keeps the spacing in 64ths of a point.
            fuzzyCompare(button.contentItem.font.letterSpacing, 0.26 * data.fontSize, 1 / 64);
            compare(button.contentItem.text, "SCAN AGAIN");
            compare(button.background.radius, button.background.height / 2);
        }

        function test_wholeCapsuleIsTheHitArea() {
            const button = createTemporaryObject(buttonComponent, root);
            const clicks = signalSpy.createObject(button, { target: button, signalName: "clicked" });
            // Inside the padding, well away from the title.
            mouseClick(button, 3, button.height / 2);
            mouseClick(button, button.width / 2, 2);
            compare(clicks.count, 2);
        }

        Component {
            id: signalSpy

            SignalSpy {}
        }
    }
}
