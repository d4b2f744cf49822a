import QtQuick
import QtTest
import Lumora

Item {
    id: root

    width: 400
    height: 300

    Component {
        id: glassComponent

        LumoraGlass {
            tint: Lumora.lift
            cornerRadius: 18

            Rectangle {
                implicitWidth: 120
                implicitHeight: 40
                color: Lumora.ink
            }
        }
    }

    Component {
        id: groupComponent

        LumoraGlassGroup {
            spacing: 12

            LumoraGlass {
                width: 50
                height: 30
                tint: Lumora.deep
                cornerRadius: 8
            }
            LumoraGlass {
                x: 60
                width: 50
                height: 30
                tint: Lumora.deep
                cornerRadius: 8
            }
        }
    }

    TestCase {
        name: "Glass"
        when: windowShown

        function test_solidFallback_data() {
            return [
                { tag: "glass", reduceTransparency: false, isSolid: false },
                { tag: "Reduce Transparency", reduceTransparency: true, isSolid: true }
            ];
        }

        function test_solidFallback(data) {
            verify(!Lumora.forceSolidPanels);
            const glass = createTemporaryObject(glassComponent, root, { reduceTransparency: data.reduceTransparency });
            compare(glass.isSolid, data.isSolid);
            compare(glass.strokeWidth, 1);
            if (data.isSolid) {
                verify(Qt.colorEqual(glass.fillColor, Lumora.at(Lumora.deep, 0.94)));
                verify(Qt.colorEqual(glass.strokeColor, Lumora.hair2));
            } else {
                verify(Qt.colorEqual(glass.fillColor, Lumora.at(Lumora.lift, 0.45)));
                verify(Qt.colorEqual(glass.strokeColor, Lumora.hair));
            }
        }

        function test_wrapsItsContent() {
            const glass = createTemporaryObject(glassComponent, root);
            compare(glass.implicitWidth, 120);
            compare(glass.implicitHeight, 40);
        }

        function test_groupHoldsThePanels() {
            const group = createTemporaryObject(groupComponent, root);
            compare(group.spacing, 12);
            compare(group.implicitWidth, 110);
            compare(group.implicitHeight, 30);
        }
    }
}
