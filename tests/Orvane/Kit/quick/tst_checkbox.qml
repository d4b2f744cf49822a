import QtQuick
import QtTest
import Lumora

Item {
    id: root

    width: 200
    height: 200

    Component {
        id: boxComponent

        LumoraCheckbox {
            isOn: false
            isLocked: false
            size: 18
            cornerRadius: 5
            offBorder: Lumora.hair2
        }
    }

    TestCase {
        name: "Checkbox"
        when: windowShown

        function test_states_data() {
            return [
                { tag: "off", isOn: false, isLocked: false, fill: "transparent", border: Lumora.hair2, glyph: "" },
                { tag: "on", isOn: true, isLocked: false, fill: Lumora.mint, border: Lumora.mint, glyph: "checkmark" },
                { tag: "locked", isOn: false, isLocked: true, fill: Lumora.at(Lumora.mint, 0.14), border: Lumora.at(Lumora.mint, 0.4), glyph: "lock" },
                { tag: "on and locked looks on", isOn: true, isLocked: true, fill: Lumora.mint, border: Lumora.mint, glyph: "checkmark" }
            ];
        }

        function test_states(data) {
            const box = createTemporaryObject(boxComponent, root, { isOn: data.isOn, isLocked: data.isLocked });
            const face = box.children[0];
            verify(Qt.colorEqual(box.fillColor, data.fill), "fill " + box.fillColor);
            verify(Qt.colorEqual(face.color, data.fill));
            verify(Qt.colorEqual(box.borderColor, data.border), "border " + box.borderColor);
            verify(Qt.colorEqual(face.border.color, data.border));
            compare(face.border.width, 1);
            compare(face.radius, 5);
            compare(box.glyph, data.glyph);
            compare(box.children[1].visible, data.glyph !== "");
        }

        function test_size() {
            const box = createTemporaryObject(boxComponent, root, { size: 24 });
            compare(box.implicitWidth, 24);
            compare(box.implicitHeight, 24);
            compare(box.children[0].width, 24);
        }

        function test_offBorderIsTheCallers() {
            const box = createTemporaryObject(boxComponent, root, { offBorder: Lumora.ink4 });
            verify(Qt.colorEqual(box.borderColor, Lumora.ink4));
        }
    }
}
