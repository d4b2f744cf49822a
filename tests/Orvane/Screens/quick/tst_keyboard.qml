import QtQuick
import QtTest
import Lumora
import Orvane.Screens
import ScreensTesting

// The main window used with the keyboard alone: the shortcuts, the Tab order, the results list.
TestCase {
    id: suite

    readonly property string home: "/Volumes/Studio/Plug-Ins"
    readonly property string blocked: "/Volumes/Shared/Plug-Ins"
    readonly property string gone: "/Volumes/Gone/Plug-Ins"

    name: "Keyboard"
    visible: true
    when: windowShown
    width: 200
    height: 200

    Component {
        id: mainWindow

        Main {}
    }
    SignalSpy {
        id: quitSpy

        signalName: "quitRequested"
    }
    SignalSpy {
        id: scanSpy

        target: AppModel.scan
        signalName: "isScanningChanged"
    }

    // The main window with a result on show: one folder read, one blocked (its Grant button and
    // the banner's action), one missing; lost, covered and fine plugins of three formats.
    function makeWindow() {
        Driver.setRoots([
            { path: home, isEnabled: true, exists: true },
            { path: blocked, isEnabled: true, exists: true },
            { path: gone, isEnabled: true, exists: false }
        ]);
        Driver.finishWithPluginsAndUnreadable(["Alpha:VST2:intel:Acme", "Beta:VST3:native:Acme", "Beta:VST2:intel:Acme",
                                               "Gamma:AU:universal:Kestrel"], [blocked]);
        AppModel.results.slice = "All";
        AppModel.results.format = "";
        AppModel.results.searchText = "";
        const window = createTemporaryObject(mainWindow, suite);
        window.requestActivate();
        tryVerify(() => window.active, 30000, "the main window has the keyboard");
        waitForRendering(window.contentItem);
        return window;
    }

    // What a screen reader says of the control with the keyboard focus.
    function focusedControl(window) {
        const item = window.activeFocusItem;
        if (!item)
            return "";
        // A control named by its own text gives no Accessible.name here; a screen reader hears
        // the text.
        return item.Accessible.name || item.text || item.objectName;
    }

    // Each control the focus reaches in the sidebar's scrolling part is scrolled into view.
    function verifyInView(window) {
        const item = window.activeFocusItem;
        let scroller = item;
        while (scroller && scroller.objectName !== "rootRows")
            scroller = scroller.parent;
        if (!scroller)
            return;
        const top = item.mapToItem(scroller, 0, 0).y;
        verify(top >= 0 && top + item.height <= scroller.height,
               focusedControl(window) + " is out of view at " + top + " in " + scroller.height);
    }

    function walk(window, key, modifiers, steps) {
        const seen = [];
        for (let i = 0; i < steps; ++i) {
            keyClick(key, modifiers);
            seen.push(focusedControl(window));
            verifyInView(window);
        }
        return seen;
    }

    function plugins(window) {
        return findChild(window.contentItem, "pluginList");
    }

    function test_tabReachesEveryControlInReadingOrder() {
        const window = makeWindow();
        // Short enough that the sidebar's folders and sections scroll.
        window.height = 700;
        waitForRendering(window.contentItem);
        const order = [
            home + " is scanned. Switch off to skip it.",
            "Remove " + home + " from the list",
            blocked + " is scanned. Switch off to skip it.",
            "Grant",
            "Remove " + blocked + " from the list",
            // The missing folder's switch is disabled: only its remove button.
            "Remove " + gone + " from the list",
            "Add folder",
            "Apple's post, 1 September 2026",
            "Rescan",
            "orvane.app",
            "lumora.studio",
            "Grant access\u2026",
            "Dismiss this message",
            "Copy list",
            "Export CSV",
            "Rescan",
            "Lost \u00B7 1",
            "Native elsewhere \u00B7 1",
            "Fine \u00B7 2",
            "All \u00B7 4",
            "Filter by name or vendor",
            "Any format",
            "VST2",
            "VST3",
            "Audio Unit",
            // The list is one stop: its current row.
            "Alpha, VST2, Acme, Intel only"
        ];
        compare(walk(window, Qt.Key_Tab, Qt.NoModifier, order.length), order);
        compare(walk(window, Qt.Key_Tab, Qt.NoModifier, 1), [order[0]], "Tab goes round");
        const backwards = order.slice(0, order.length).reverse();
        compare(walk(window, Qt.Key_Backtab, Qt.ShiftModifier, order.length), backwards);
    }

    // The sidebar builds only the folder rows on show and reuses them in any order as it scrolls:
    // Tab and Shift+Tab still go from row to row by index, building the next one, and between the
    // last row and Add folder.
    function test_tabFollowsTheRowsOfALongListByIndex() {
        Driver.setManyRoots(100000);
        Driver.forgetOutcome();
        const window = createTemporaryObject(mainWindow, suite);
        window.requestActivate();
        tryVerify(() => window.active, 30000, "the main window has the keyboard");
        waitForRendering(window.contentItem);
        const rows = findChild(window.contentItem, "rootRows");
        const built = () => Array.from(rows.contentItem.children).filter(child => child.displayPath !== undefined).length;
        // To the end and back: the rows on show come out of the pool in another order.
        rows.positionViewAtEnd();
        rows.positionViewAtBeginning();
        // The folders are not on this computer: each row's one stop is its remove button.
        const remove = index => "Remove /Volumes/Disk " + index + "/Plug-Ins from the list";
        const step = (key, modifiers, index) => {
            keyClick(key, modifiers);
            compare(focusedControl(window), remove(index));
            let inside = window.activeFocusItem;
            while (inside && inside !== rows.itemAtIndex(index))
                inside = inside.parent;
            verify(inside, "the focus is in row " + index + " as the list shows it");
            verifyInView(window);
        };
        for (let index = 0; index < 40; ++index)
            step(Qt.Key_Tab, Qt.NoModifier, index);
        // Scrolled far away, as by the wheel: the row that had the focus shows another folder now,
        // and Space removes neither; Tab goes on from the folder the focus was on.
        rows.positionViewAtIndex(5000, ListView.Beginning);
        keyClick(Qt.Key_Space);
        compare(AppModel.folders.count, 100000);
        step(Qt.Key_Tab, Qt.NoModifier, 40);
        for (let index = 39; index >= 0; --index)
            step(Qt.Key_Backtab, Qt.ShiftModifier, index);
        verify(built() < 60, "built " + built() + " rows");

        findChild(window.contentItem, "addRow").forceActiveFocus(Qt.TabFocusReason);
        step(Qt.Key_Backtab, Qt.ShiftModifier, 99999);
        step(Qt.Key_Backtab, Qt.ShiftModifier, 99998);
        step(Qt.Key_Tab, Qt.NoModifier, 99999);
        compare(walk(window, Qt.Key_Tab, Qt.NoModifier, 1), ["Add folder"]);
        verify(built() < 60, "built " + built() + " rows");
    }

    // A folder removed: the focus goes on to the row that takes its place, and to Add folder after
    // the last one, not to the removed row the list keeps for reuse; its ring shows only where the
    // keyboard removed it.
    function test_removingAFolderHandsTheFocusOn() {
        const window = makeWindow();
        const rows = findChild(window.contentItem, "rootRows");
        mouseClick(findChild(rows.itemAtIndex(0), "rootRemove"));
        compare(AppModel.folders.count, 2);
        compare(focusedControl(window), blocked + " is scanned. Switch off to skip it.");
        verify(!window.activeFocusItem.visualFocus, "a click leaves no ring");
        compare(walk(window, Qt.Key_Tab, Qt.NoModifier, 3),
                ["Grant", "Remove " + blocked + " from the list", "Remove " + gone + " from the list"]);
        keyClick(Qt.Key_Space);
        compare(AppModel.folders.count, 1);
        compare(focusedControl(window), "Add folder");
        verify(window.activeFocusItem.visualFocus, "the keyboard's focus shows");
        compare(walk(window, Qt.Key_Backtab, Qt.ShiftModifier, 1), ["Remove " + blocked + " from the list"]);
    }

    function test_theFocusShowsAsTheKitsRing_data() {
        return [
            { tag: "switch", name: "rootSwitch" },
            { tag: "pill button", name: "scanButton" },
            { tag: "plain button", name: "rootRemove" },
            { tag: "link", name: "siteLink" },
            { tag: "search field", name: "searchInput", ringIn: "searchField" }
        ];
    }

    function test_theFocusShowsAsTheKitsRing(row) {
        const window = makeWindow();
        const control = findChild(window.contentItem, row.name);
        verify(control, row.name);
        control.forceActiveFocus(Qt.TabFocusReason);
        const rings = [];
        const collect = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                if (child.isShown !== undefined && child.gap !== undefined)
                    rings.push(child);
                collect(child);
            }
        };
        collect(row.ringIn ? findChild(window.contentItem, row.ringIn) : control);
        verify(rings.some(ring => ring.isShown && ring.visible), "a ring shows on " + row.name);
        control.focus = false;
        window.contentItem.forceActiveFocus();
        verify(rings.every(ring => !ring.visible), "and goes with the focus");
    }

    function test_spaceEnterAndReturnPressButtons_data() {
        return [
            { tag: "space", key: Qt.Key_Space },
            { tag: "return", key: Qt.Key_Return },
            { tag: "enter", key: Qt.Key_Enter }
        ];
    }

    function test_spaceEnterAndReturnPressButtons(row) {
        const window = makeWindow();
        const before = Driver.folderPanelCount();
        findChild(window.contentItem, "addRow").forceActiveFocus(Qt.TabFocusReason);
        keyClick(row.key);
        compare(Driver.folderPanelCount(), before + 1, "Add folder asked for a folder");

        const toggle = findChild(window.contentItem, "rootSwitch");
        toggle.forceActiveFocus(Qt.TabFocusReason);
        keyClick(row.key);
        compare(Driver.isFolderEnabled(0), false);
        compare(toggle.checked, false, "the switch follows the model");
        keyClick(row.key);
        compare(Driver.isFolderEnabled(0), true);
        compare(toggle.checked, true);

        const chips = findChild(window.contentItem, "sliceChips");
        const lost = chips.children[0];
        lost.forceActiveFocus(Qt.TabFocusReason);
        keyClick(row.key);
        compare(AppModel.results.slice, "Lost");
        keyClick(row.key);
        compare(AppModel.results.slice, "Lost", "pressing the chip that is on leaves it on");
        verify(lost.checked);
    }

    function test_shortcuts_data() {
        return [
            { tag: "Ctrl+O adds a folder", key: Qt.Key_O, modifiers: Qt.ControlModifier, effect: "folderPanel" },
            { tag: "Ctrl+Shift+C copies the list", key: Qt.Key_C, modifiers: Qt.ControlModifier | Qt.ShiftModifier,
              effect: "copied" },
            { tag: "Ctrl+E exports the CSV", key: Qt.Key_E, modifiers: Qt.ControlModifier, effect: "savePanel" },
            { tag: "Ctrl+F goes to the search field", key: Qt.Key_F, modifiers: Qt.ControlModifier, effect: "search" },
            { tag: "F1 opens Orvane Help", key: Qt.Key_F1, modifiers: Qt.NoModifier, effect: "help" },
            { tag: "Ctrl+Q quits", key: Qt.Key_Q, modifiers: Qt.ControlModifier, effect: "quit" },
            { tag: "Ctrl+R rescans", key: Qt.Key_R, modifiers: Qt.ControlModifier, effect: "scan" }
        ];
    }

    function test_shortcuts(row) {
        const window = makeWindow();
        quitSpy.target = window;
        quitSpy.clear();
        scanSpy.clear();
        const folderPanels = Driver.folderPanelCount();
        const savePanels = Driver.savePanelCount();
        keyClick(row.key, row.modifiers);
        switch (row.effect) {
        case "folderPanel":
            compare(Driver.folderPanelCount(), folderPanels + 1);
            break;
        case "copied":
            verify(Driver.lastClipboardText().indexOf("Alpha") >= 0, Driver.lastClipboardText());
            compare(AppModel.banner.title, "Copied");
            break;
        case "savePanel":
            compare(Driver.savePanelCount(), savePanels + 1);
            break;
        case "search":
            compare(window.activeFocusItem.objectName, "searchInput");
            break;
        case "help":
            compare(Driver.lastOpenedUrl(), "https://orvane.app");
            break;
        case "quit":
            compare(quitSpy.count, 1);
            break;
        case "scan":
            // The scan of folders that are not on disk may already be over.
            tryVerify(() => scanSpy.count >= 1, 30000, "a scan started");
            tryVerify(() => !AppModel.scan.isScanning, 30000);
            break;
        }
        quitSpy.target = null;
    }

    function test_escapeClearsTheSearchField() {
        const window = makeWindow();
        keyClick(Qt.Key_F, Qt.ControlModifier);
        keyClick(Qt.Key_B);
        keyClick(Qt.Key_E);
        compare(AppModel.results.searchText, "be");
        compare(plugins(window).count, 2);
        keyClick(Qt.Key_Escape);
        compare(AppModel.results.searchText, "");
        compare(findChild(window.contentItem, "searchInput").text, "");
        compare(window.activeFocusItem.objectName, "searchInput", "the focus stays in the field");
    }

    function test_ctrlWClosesTheAboutWindowOnlyWhenItHasTheFocus() {
        const window = makeWindow();
        keyClick(Qt.Key_W, Qt.ControlModifier);
        verify(window.visible, "Ctrl+W leaves the main window alone");
        findChild(window.menuBar, "aboutCommand").triggered();
        const about = findChild(window, "about");
        tryVerify(() => about.active, 30000);
        keyClick(Qt.Key_W, Qt.ControlModifier);
        tryVerify(() => !about.visible, 30000);
        verify(window.visible);
    }

    function test_arrowKeysMoveTheFocusBetweenRowsAndEnterReveals() {
        const window = makeWindow();
        const list = plugins(window);
        list.currentItem.forceActiveFocus(Qt.TabFocusReason);
        compare(focusedControl(window), "Alpha, VST2, Acme, Intel only");
        keyClick(Qt.Key_Down);
        compare(list.currentIndex, 1);
        const second = list.currentItem;
        verify(second.activeFocus, "the focus moved with the current row");
        verify(findChild(second, "revealButton").visible, "the focused row shows what Enter does");
        keyClick(Qt.Key_Return);
        compare(Driver.lastRevealedFile(), second.path);
        keyClick(Qt.Key_End);
        compare(list.currentIndex, list.count - 1);
        keyClick(Qt.Key_Home);
        compare(list.currentIndex, 0);
        keyClick(Qt.Key_Up);
        compare(list.currentIndex, 0, "the first row stays first");
    }

    function test_menuKeyOpensTheRowsMenu_data() {
        return [
            { tag: "Menu key", key: Qt.Key_Menu, modifiers: Qt.NoModifier },
            { tag: "Shift+F10", key: Qt.Key_F10, modifiers: Qt.ShiftModifier }
        ];
    }

    function test_menuKeyOpensTheRowsMenu(row) {
        const window = makeWindow();
        const list = plugins(window);
        list.currentItem.forceActiveFocus(Qt.TabFocusReason);
        const focusedRow = list.currentItem;
        keyClick(row.key, row.modifiers);
        const menu = findChild(focusedRow, "rowContextMenu");
        verify(menu, "the row's menu is open");
        tryVerify(() => menu.opened, 30000);
        // Down to "Copy path", then Return.
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Return);
        compare(Driver.lastClipboardText(), focusedRow.path);
        tryVerify(() => findChild(focusedRow, "rowContextMenu") === null, 30000);
        verify(focusedRow.activeFocus, "the keyboard is back on the row");
    }

    function test_reduceMotionAndTransparencyFromTheViewMenu_data() {
        return [
            { tag: "motion", command: "reduceMotionCommand", setting: "reduceMotion" },
            { tag: "transparency", command: "reduceTransparencyCommand", setting: "reduceTransparency" }
        ];
    }

    function test_reduceMotionAndTransparencyFromTheViewMenu(row) {
        const window = makeWindow();
        const item = findChild(window.menuBar, row.command);
        const before = Lumora[row.setting];
        compare(item.checked, before);
        item.action.trigger();
        compare(Lumora[row.setting], !before);
        compare(item.checked, !before);
        item.action.trigger();
        compare(Lumora[row.setting], before);
        compare(item.checked, before);
    }
}
