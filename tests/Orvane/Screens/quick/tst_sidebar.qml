import QtQuick
import QtTest
import Lumora
import Orvane.Screens
import ScreensTesting

TestCase {
    id: suite

    name: "Sidebar"
    visible: true
    when: windowShown
    width: 400
    height: 900

    Component {
        id: sidebar

        Sidebar {
            width: 316
            height: 900
        }
    }

    function cleanup() {
        Driver.unmountVolumes();
    }

    function makeSidebar(roots, unreadable) {
        Driver.setRoots(roots);
        if (unreadable === null)
            Driver.forgetOutcome();
        else
            Driver.finishWithUnreadable(unreadable);
        return createTemporaryObject(sidebar, suite);
    }

    function test_folderRow_data() {
        const path = "/Volumes/Studio/Plug-Ins";
        return [
            { tag: "enabled", enabled: true, exists: true, unreadable: [],
              on: true, locked: false, dimmed: false, struck: false, status: "", alert: false, grant: false },
            { tag: "switchedOff", enabled: false, exists: true, unreadable: [],
              on: false, locked: false, dimmed: true, struck: true, status: "", alert: false, grant: false },
            { tag: "blockedEnabled", enabled: true, exists: true, unreadable: [path],
              on: true, locked: false, dimmed: false, struck: false, status: "Needs your permission", alert: true, grant: true },
            { tag: "blockedOff", enabled: false, exists: true, unreadable: [path],
              on: false, locked: false, dimmed: true, struck: true, status: "Needs your permission", alert: true, grant: true },
            { tag: "missing", enabled: true, exists: false, unreadable: [],
              on: false, locked: true, dimmed: true, struck: false, status: "Not on this computer", alert: false, grant: false },
            { tag: "missingListedUnreadable", enabled: true, exists: false, unreadable: [path],
              on: false, locked: true, dimmed: true, struck: false, status: "Not on this computer", alert: false, grant: false },
            { tag: "partlyUnreadable", enabled: true, exists: true, unreadable: [], below: 3,
              on: true, locked: false, dimmed: false, struck: false, status: "3 folders in it could not be read", alert: true, grant: false }
        ].map(row => Object.assign(row, { path: path }));
    }

    function test_folderRow(row) {
        const view = makeSidebar([{ path: row.path, isEnabled: row.enabled, exists: row.exists }], row.unreadable);
        if (row.below)
            Driver.finishWithUnreadableBelowFirst(row.below);
        const toggle = findChild(view, "rootSwitch");
        compare(toggle.contentItem.isOn, row.on);
        compare(toggle.contentItem.isLocked, row.locked);
        compare(toggle.enabled, row.exists, "only a folder on disk can be switched");
        const path = findChild(view, "rootPath");
        compare(path.text, row.path);
        verify(Qt.colorEqual(path.color, row.dimmed ? Lumora.ink4 : Lumora.ink2));
        compare(path.font.strikeout, row.struck);
        const status = findChild(view, "rootStatus");
        compare(status.visible, row.status !== "");
        compare(status.text, row.status);
        if (row.status !== "")
            verify(Qt.colorEqual(status.color, row.alert ? Lumora.live : Lumora.ink4));
        compare(findChild(view, "rootGrant").visible, row.grant);
    }

    function test_scanButton_data() {
        const on = { path: "/Volumes/A", isEnabled: true, exists: true };
        const off = { path: "/Volumes/B", isEnabled: false, exists: true };
        const missing = { path: "/Volumes/C", isEnabled: true, exists: false };
        return [
            { tag: "noOutcome", roots: [on], state: "idle", title: "Start scan", danger: false, enabled: true },
            { tag: "noOutcomeNoFolders", roots: [], state: "idle", title: "Start scan", danger: false, enabled: false },
            { tag: "outcome", roots: [on], state: "outcome", title: "Rescan", danger: false, enabled: true },
            { tag: "outcomeOnlyOff", roots: [off], state: "outcome", title: "Rescan", danger: false, enabled: false },
            { tag: "outcomeOnlyMissing", roots: [missing], state: "outcome", title: "Rescan", danger: false, enabled: false },
            { tag: "scanning", roots: [on], state: "scanning", title: "Stop scan", danger: true, enabled: true },
            { tag: "scanningAllOff", roots: [off, missing], state: "scanning", title: "Stop scan", danger: true, enabled: true }
        ];
    }

    function test_scanButton(row) {
        const view = makeSidebar(row.roots, row.state === "outcome" ? [] : null);
        if (row.state === "scanning")
            Driver.beginScanning();
        const button = findChild(view, "scanButton");
        compare(button.text, row.title);
        compare(button.kind, row.danger ? LumoraPillButton.Danger : LumoraPillButton.Fill);
        compare(button.enabled, row.enabled);
        compare(button.compact, false);
        Driver.forgetOutcome();
    }

    function test_emptyListShowsTheAddRowAndTheNote() {
        const view = makeSidebar([], null);
        verify(findChild(view, "rootPath") === null);
        compare(findChild(view, "addTitle").text, "ADD FOLDER");
        verify(findChild(view, "foldersNote").text.startsWith("Plugins live in /Library/Audio/Plug-Ins"));
    }

    function test_switchAndRemoveCallTheModel() {
        const view = makeSidebar([{ path: "/Volumes/A", isEnabled: true, exists: true }], null);
        mouseClick(findChild(view, "rootSwitch"));
        compare(Driver.isFolderEnabled(0), false);
        compare(AppModel.folders.enabledRootCount, 0);
        mouseClick(findChild(view, "rootRemove"));
        compare(AppModel.folders.count, 0);
        compare(findChild(view, "rootRows").count, 0);
    }

    // A list of any length: the rows are built as they come into view, not all at once.
    function test_aHundredThousandFoldersBuildOnlyTheRowsOnShow() {
        Driver.setManyRoots(100000);
        Driver.forgetOutcome();
        const view = createTemporaryObject(sidebar, suite);
        const rows = findChild(view, "rootRows");
        compare(rows.count, 100000);
        const built = () => Array.from(rows.contentItem.children).filter(child => child.displayPath !== undefined).length;
        verify(built() > 0);
        verify(built() < 60, "built " + built() + " rows");
        compare(findChild(view, "rootPath").text, "/Volumes/Disk 0/Plug-Ins");

        rows.positionViewAtEnd();
        verify(built() < 60, "built " + built() + " rows");
        const last = rows.itemAtIndex(99999);
        verify(last !== null);
        compare(last.displayPath, "/Volumes/Disk 99999/Plug-Ins");
        compare(findChild(last, "rootStatus").text, "Not on this computer");
        // The rest of the column follows the last row.
        verify(findChild(view, "addRow").visible);
    }

    function test_macVolumesAreOfferedWhenNothingElseIsThere() {
        const view = makeSidebar([], null);
        const folder = Driver.mountMacVolume("Macintosh HD");
        const volumes = findChild(view, "volumeRows");
        // The search runs on a pool thread, which a loaded machine gets to late.
        tryCompare(volumes, "count", 1, 30000);
        const row = volumes.itemAt(0);
        compare(findChild(row, "volumeName").text, "Macintosh HD");
        verify(findChild(row, "volumePath").text.endsWith("/Macintosh HD"));
        const add = findChild(row, "volumeAdd");
        compare(add.text, "Add");
        compare(add.Accessible.name, "Add the plugin folders of Macintosh HD");

        // The new row is placed and laid out in the next frame: a click before that lands on the
        // add row, which the new row still overlaps at the column's top.
        verify(waitForItemPolished(volumes.parent, 30000), "the column never placed the row");
        verify(waitForItemPolished(add.parent, 30000), "the row was never laid out");
        mouseClick(add);
        compare(AppModel.folders.count, 1);
        findChild(view, "rootRows").forceLayout();
        compare(findChild(view, "rootPath").text, folder);
        // The list has a folder to read now: the offer goes.
        compare(volumes.count, 0);
        compare(findChild(view, "scanButton").enabled, true);
    }

    function test_noVolumesOfferedBesideAnotherFolder() {
        const view = makeSidebar([{ path: "/Volumes/A", isEnabled: true, exists: true }], null);
        Driver.mountMacVolume("Macintosh HD");
        Driver.lookForVolumes();
        wait(50);
        compare(findChild(view, "volumeRows").count, 0);
    }

    function test_homeIsShortenedAndLongPathsElideInTheMiddle() {
        const full = Driver.homePath + "/Library/Audio/Plug-Ins/Components/A Rather Long Vendor Name/Another Level/Deeper Still";
        const view = makeSidebar([{ path: full, isEnabled: true, exists: true }], null);
        const path = findChild(view, "rootPath");
        verify(path.text.startsWith("~/Library/Audio/Plug-Ins/"), path.text);
        compare(path.toolTipText, full);
        compare(path.elide, Text.ElideMiddle);
        verify(path.truncated, "the path is cut to one line");
        compare(path.lineCount, 1);
    }
}
