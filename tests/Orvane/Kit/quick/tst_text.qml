import QtQuick
import QtTest
import Lumora

Item {
    id: root

    width: 400
    height: 200

    Component {
        id: chipComponent

        LumoraChip {
            text: ""
            fill: Lumora.live
            textColor: Lumora.ground
            size: 9
        }
    }

    Component {
        id: labelComponent

        LumoraLabel {
            text: ""
            size: 10
            color: Lumora.mint
        }
    }

    TestCase {
        name: "ChipAndLabel"
        when: windowShown

        function upperCasing_data() {
            return [
                { tag: "lower case", text: "lost", shown: "LOST" },
                { tag: "mixed case and digits", text: "3 will be Lost", shown: "3 WILL BE LOST" },
                { tag: "already upper case", text: "AU", shown: "AU" },
                { tag: "sharp s grows", text: "straße", shown: "STRASSE" },
                { tag: "dotted i stays latin", text: "istanbul", shown: "ISTANBUL" },
                { tag: "accents kept", text: "café · résumé", shown: "CAFÉ · RÉSUMÉ" },
                { tag: "empty", text: "", shown: "" }
            ];
        }

        function test_chipUpperCases_data() { return upperCasing_data(); }
        function test_chipUpperCases(data) {
            const chip = createTemporaryObject(chipComponent, root, { text: data.text });
            compare(chip.displayText, data.shown);
            compare(chip.contentItem.text, data.shown);
            compare(chip.text, data.text);
        }

        function test_labelUpperCases_data() { return upperCasing_data(); }
        function test_labelUpperCases(data) {
            const label = createTemporaryObject(labelComponent, root, { text: data.text });
            compare(label.displayText, data.shown);
            compare(label.contentItem.text, data.shown);
        }

        function test_chipLook() {
            const chip = createTemporaryObject(chipComponent, root, { text: "covered", size: 10 });
            compare(chip.contentItem.font.family, Lumora.labelFamily);
            // QFont keeps the spacing in 64ths of a point.
            fuzzyCompare(chip.contentItem.font.letterSpacing, 0.24 * 10, 1 / 64);
            verify(Qt.colorEqual(chip.contentItem.color, Lumora.ground));
            verify(Qt.colorEqual(chip.background.color, Lumora.live));
            compare(chip.leftPadding, 7);
            compare(chip.rightPadding, 7);
            compare(chip.topPadding, 2);
            compare(chip.bottomPadding, 2);
            compare(chip.width, chip.contentItem.implicitWidth + 14);
            compare(chip.background.radius, chip.background.height / 2);
        }

        function test_labelLook() {
            const label = createTemporaryObject(labelComponent, root, { text: "folders", size: 10 });
            compare(label.contentItem.font.family, Lumora.labelFamily);
            fuzzyCompare(label.contentItem.font.letterSpacing, 0.36 * 10, 1 / 64);
            verify(Qt.colorEqual(label.contentItem.color, Lumora.mint));
            verify(label.background === null);
        }
    }
}
