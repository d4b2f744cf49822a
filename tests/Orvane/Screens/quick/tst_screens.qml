import QtQuick
import QtTest
import Orvane.Screens
import ScreensTesting

TestCase {
    id: suite

    name: "Screens"
    // Shown, so that what a view hides is told apart from what it shows.
    visible: true
    when: windowShown
    width: 1320
    height: 860

    Component {
        id: idleView

        IdleView {
            width: 900
            height: 700
        }
    }
    Component {
        id: scanningView

        ScanningView {
            width: 900
            height: 700
        }
    }
    Component {
        id: bannerView

        BannerView {
            width: 900
        }
    }
    Component {
        id: mainWindow

        Main {}
    }
    Component {
        id: rowsSheet

        RowsSheet {
            width: 1240
            height: 820
        }
    }

    function test_idleViewSaysHowToMountADiskWhenThereIsNothingToRead_data() {
        return [
            { tag: "nothingToReadNoDisk", roots: [], mounts: false, hint: true },
            { tag: "nothingToReadADiskMounted", roots: [], mounts: true, hint: false },
            { tag: "aFolderToRead", roots: [{ path: "/Volumes/A", isEnabled: true, exists: true }], mounts: false, hint: false }
        ];
    }

    function test_idleViewSaysHowToMountADiskWhenThereIsNothingToRead(row) {
        Driver.setRoots(row.roots);
        Driver.forgetOutcome();
        Driver.lookForVolumes();
        if (row.mounts)
            Driver.mountMacVolume("Macintosh HD");
        const view = createTemporaryObject(idleView, suite);
        tryCompare(AppModel.volumes, "isSearching", false, 30000);
        compare(findChild(view, "idleHeadline").text, "READY TO SCAN");
        const hint = findChild(view, "mountHint");
        compare(hint.visible, row.hint);
        verify(hint.text.startsWith("No Mac disk is mounted. Mount the Mac's disk"), hint.text);
        verify(hint.text.includes("apfs-fuse") && hint.text.includes("Add folder"));
        Driver.unmountVolumes();
    }

    function test_scanningViewBeforeAndAfterTheFirstReport() {
        Driver.beginScanning();
        Driver.progress(0, "");
        const view = createTemporaryObject(scanningView, suite);
        compare(findChild(view, "scanCount").text, "READING");
        compare(findChild(view, "scanCurrent").text, "Listing the folders");
        Driver.progress(1234, "Alpha Synth.vst3");
        compare(findChild(view, "scanCount").text, "1234");
        compare(findChild(view, "scanCurrent").text, "Alpha Synth.vst3");
        compare(findChild(view, "scanCurrent").elide, Text.ElideMiddle);
        compare(findChild(view, "stopButton").text, "Stop");
    }

    function test_bannerShowsActionAndMessageOnlyWhenPresent_data() {
        return [
            { tag: "titleOnly", message: "", action: "", showsMessage: false, showsAction: false },
            { tag: "withMessage", message: "Saved orvane.csv.", action: "", showsMessage: true, showsAction: false },
            { tag: "withAction", message: "Grant it once.", action: "Grant access\u2026", showsMessage: true, showsAction: true }
        ];
    }

    function test_bannerShowsActionAndMessageOnlyWhenPresent(row) {
        Driver.banner("warning", "One folder needs your permission", row.message, row.action);
        const view = createTemporaryObject(bannerView, suite);
        compare(findChild(view, "bannerTitle").text, "One folder needs your permission");
        compare(findChild(view, "bannerMessage").visible, row.showsMessage);
        compare(findChild(view, "bannerAction").visible, row.showsAction);
        if (row.showsAction)
            compare(findChild(view, "bannerAction").text, row.action);
    }

    function test_bannerActionRunsAndDismissClears() {
        Driver.banner("success", "Exported", "Saved orvane.csv.", "Reveal");
        const view = createTemporaryObject(bannerView, suite);
        const runsBefore = Driver.actionRuns;
        mouseClick(findChild(view, "bannerAction"));
        compare(Driver.actionRuns, runsBefore + 1);
        verify(AppModel.banner.isShown, "the action leaves the banner on show");
        mouseClick(findChild(view, "bannerDismiss"));
        verify(!AppModel.banner.isShown);
    }

    function test_rowsSheetMakesTheFirstNineRowsOnly() {
        const plugins = [];
        for (let i = 1; i <= 12; ++i)
            plugins.push("Plugin " + (i < 10 ? "0" : "") + i + ":VST3:native");
        Driver.finishWithPlugins(plugins, 1);
        AppModel.results.slice = "All";
        const sheet = createTemporaryObject(rowsSheet, suite);
        const shown = [];
        const column = findChild(sheet, "previewRows");
        for (let i = 0; i < column.children.length; ++i) {
            const name = findChild(column.children[i], "pluginName");
            if (name)
                shown.push(name.text);
        }
        compare(shown, ["Plugin 01", "Plugin 02", "Plugin 03", "Plugin 04", "Plugin 05", "Plugin 06", "Plugin 07",
                        "Plugin 08", "Plugin 09"]);
    }

    function test_menuCommandsFollowTheModel() {
        const window = createTemporaryObject(mainWindow, suite);
        tryVerify(() => !AppModel.scan.isScanning, 30000);
        const rescan = findChild(window.menuBar, "rescanCommand");
        const copyList = findChild(window.menuBar, "copyListCommand");
        const exportCsv = findChild(window.menuBar, "exportCommand");
        compare(rescan.text, "Rescan");
        compare(exportCsv.text, "Export CSV\u2026");

        Driver.finishWith(0);
        verify(!copyList.enabled);
        verify(!exportCsv.enabled);
        Driver.finishWith(3);
        verify(copyList.enabled);
        verify(exportCsv.enabled);

        AppModel.scan.startScan();
        compare(rescan.text, "Stop Scan");
        tryVerify(() => !AppModel.scan.isScanning, 30000);
        compare(rescan.text, "Rescan");
        window.close();
    }
}
