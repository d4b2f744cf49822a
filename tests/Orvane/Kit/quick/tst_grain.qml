import QtQuick
import QtTest
import Lumora

Item {
    id: root

    width: 300
    height: 200

    MouseArea {
        id: beneath

        anchors.fill: parent
    }

    Component {
        id: grainComponent

        GrainOverlay {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "Grain"
        when: windowShown

        SignalSpy {
            id: clicks

            target: beneath
            signalName: "clicked"
        }

        function test_tileArrivesAndFadesIn() {
            const grain = createTemporaryObject(grainComponent, root);
            tryVerify(() => grain.hasTile, 30000);
            tryCompare(grain, "strength", 0.05, 3000);
            const tile = grain.children[0].children[0];
            compare(tile.implicitWidth, 180);
            compare(tile.fillMode, Image.Tile);
            // Drawn at half scale: 90 points a tile.
            compare(tile.scale, 0.5);
        }

        function test_clicksPassThrough() {
            createTemporaryObject(grainComponent, root);
            clicks.clear();
            mouseClick(root, 150, 100);
            compare(clicks.count, 1);
        }
    }
}
