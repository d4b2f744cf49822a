import QtQuick
import QtTest
import Lumora

Item {
    id: root

    width: 400
    height: 200

    Component {
        id: barComponent

        LumoraProgressBar {
            width: 300
            reduceMotion: false
        }
    }

    TestCase {
        name: "ProgressBar"
        when: windowShown

        function test_determinateWidth_data() {
            return [
                { tag: "0 shows a dot", fraction: 0, width: 6 },
                { tag: "1 percent is still a dot", fraction: 0.01, width: 6 },
                { tag: "2 percent", fraction: 0.02, width: 6 },
                { tag: "3 percent is wider than a dot", fraction: 0.03, width: 9 },
                { tag: "half", fraction: 0.5, width: 150 },
                { tag: "1 covers the track", fraction: 1, width: 300 },
                { tag: "above 1 stops at the track", fraction: 1.5, width: 300 },
                { tag: "below 0 is a dot", fraction: -0.2, width: 6 }
            ];
        }

        function test_determinateWidth(data) {
            const bar = createTemporaryObject(barComponent, root, { fraction: data.fraction });
            verify(bar.isDeterminate);
            fuzzyCompare(bar.fillWidth, data.width, 1e-9);
            compare(bar.fillOffset, 0);
            verify(!bar.isSweeping);
            const fill = bar.children[2];
            fuzzyCompare(fill.width, data.width, 1e-9);
            compare(fill.x, 0);
            compare(fill.height, 6);
            compare(bar.children[0].width, 300);
            compare(bar.implicitHeight, 6);
        }

        function test_indeterminate_data() {
            return [
                { tag: "with Reduce Motion", reduceMotion: true, sweeps: false },
                { tag: "without Reduce Motion", reduceMotion: false, sweeps: true }
            ];
        }

        function test_indeterminate(data) {
            const bar = createTemporaryObject(barComponent, root, { reduceMotion: data.reduceMotion });
            verify(!bar.isDeterminate);
            fuzzyCompare(bar.fillWidth, 0.28 * 300, 1e-9);
            compare(bar.isSweeping, data.sweeps);
            if (data.sweeps) {
                // The fill travels from the leading edge until it touches the trailing edge.
                tryVerify(() => bar.fillOffset > 0, 3000);
                verify(bar.fillOffset <= 0.72 * 300);
            } else {
                compare(bar.fillOffset, 0);
                compare(bar.children[2].x, 0);
            }
        }

        function test_firstShownDeterminateNeverSweeps() {
            const bar = createTemporaryObject(barComponent, root, { fraction: 0.4 });
            bar.fraction = undefined;
            verify(!bar.isSweeping);
            fuzzyCompare(bar.fillWidth, 0.28 * 300, 1e-9);
            compare(bar.fillOffset, 0);
        }

        function test_gainingAFractionShowsItFromTheLeadingEdge() {
            const bar = createTemporaryObject(barComponent, root);
            verify(bar.isSweeping);
            tryVerify(() => bar.fillOffset > 0, 3000);
            bar.fraction = 0.5;
            compare(bar.fillOffset, 0);
            tryCompare(bar, "fillWidth", 150, 3000);
            verify(bar.isSweeping);
        }

        function test_firstShownWhenMadeVisible() {
            const bar = createTemporaryObject(barComponent, root, { visible: false });
            verify(!bar.isSweeping);
            bar.visible = true;
            verify(bar.isSweeping);
        }
    }
}
