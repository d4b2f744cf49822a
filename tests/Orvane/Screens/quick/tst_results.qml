import QtQuick
import QtTest
import Lumora
import Orvane.Screens
import ScreensTesting

TestCase {
    id: suite

    readonly property var mixed: ["Alpha:VST2:intel:Acme", "Alpha:AU:universal:Acme", "Beta:VST3:intel:Acme",
                                  "Gamma:VST3:native:Zeta", "Delta:CLAP:unreadable"]

    function init() {
        AppModel.results.searchText = "";
    }

    // A results view over `plugins`, laid out, with its rows built.
    function resultsOver(plugins) {
        Driver.finishWithPlugins(plugins, 1);
        const view = createTemporaryObject(resultsView, suite);
        findChild(view, "pluginList").forceLayout();
        return view;
    }

    function rowNames(view) {
        const list = findChild(view, "pluginList");
        list.forceLayout();
        const names = [];
        for (let i = 0; i < list.count; ++i)
            names.push(findChild(list.itemAtIndex(i), "pluginName").text);
        return names;
    }

    function chip(view, row, title) {
        const chips = findChild(view, row);
        for (let i = 0; i < chips.children.length; ++i) {
            if (chips.children[i].title === title)
                return chips.children[i];
        }
        return null;
    }

    name: "Results"
    visible: true
    when: windowShown
    width: 1100
    height: 800

    Component {
        id: resultsView

        ResultsView {
            width: 1000
            height: 760
        }
    }

    function test_formatRowShowsFromTwoFormats_data() {
        return [
            { tag: "no plugins", plugins: [], shows: false },
            { tag: "one format", plugins: ["A:VST3:native", "B:VST3:intel"], shows: false },
            { tag: "two formats", plugins: ["A:VST3:native", "B:AU:intel"], shows: true }
        ];
    }

    function test_formatRowShowsFromTwoFormats(row) {
        const view = resultsOver(row.plugins);
        compare(findChild(view, "formatChips").visible, row.shows);
    }

    function test_emptyListTexts_data() {
        return [
            { tag: "nothing found", plugins: [], search: "", text: "Nothing was found in the folders on the left." },
            { tag: "nothing matches", plugins: ["A:VST3:native"], search: "zzz", text: "Nothing matches that filter." }
        ];
    }

    function test_emptyListTexts(row) {
        const view = resultsOver(row.plugins);
        AppModel.results.slice = "All";
        AppModel.results.searchText = row.search;
        const empty = findChild(view, "emptyListText");
        verify(empty.visible);
        compare(empty.text, row.text);
        compare(findChild(view, "pluginList").count, 0);
    }

    function test_sliceChipsSwitchTheSlice_data() {
        return [
            { tag: "lost", title: "Lost \u00B7 1", slice: "Lost", names: ["Beta"] },
            { tag: "covered", title: "Native elsewhere \u00B7 1", slice: "Native elsewhere", names: ["Alpha"] },
            { tag: "fine", title: "Fine \u00B7 2", slice: "Fine", names: ["Alpha", "Delta", "Gamma"] },
            { tag: "all", title: "All \u00B7 5", slice: "All", names: ["Alpha", "Alpha", "Beta", "Delta", "Gamma"] }
        ];
    }

    function test_sliceChipsSwitchTheSlice(row) {
        const view = resultsOver(mixed);
        AppModel.results.slice = row.slice === "All" ? "Lost" : "All";
        const pressed = chip(view, "sliceChips", row.title);
        verify(pressed, row.title);
        verify(!pressed.isOn);
        mouseClick(pressed);
        compare(AppModel.results.slice, row.slice);
        verify(pressed.isOn);
        compare(rowNames(view).sort(), row.names);
    }

    function test_formatChipSetsTheFormat() {
        const view = resultsOver(mixed);
        AppModel.results.slice = "All";
        mouseClick(chip(view, "formatChips", "Audio Unit"));
        compare(AppModel.results.format, "AU");
        compare(rowNames(view), ["Alpha"]);
        mouseClick(chip(view, "formatChips", "Any format"));
        compare(AppModel.results.format, "");
        compare(findChild(view, "pluginList").count, 5);
    }

    function test_searchFiltersRowsAndClears_data() {
        return [
            { tag: "by name", typed: "gam", names: ["Gamma"] },
            { tag: "by vendor", typed: "acme", names: ["Alpha", "Alpha", "Beta"] },
            { tag: "no match", typed: "qqq", names: [] }
        ];
    }

    function test_searchFiltersRowsAndClears(row) {
        const view = resultsOver(mixed);
        AppModel.results.slice = "All";
        const input = findChild(view, "searchInput");
        const clear = findChild(view, "clearSearch");
        verify(!clear.visible);
        input.forceActiveFocus();
        keyClick(row.typed[0]);
        compare(AppModel.results.searchText, row.typed[0]);
        verify(clear.visible, "shown from the first character on");
        for (let i = 1; i < row.typed.length; ++i)
            keyClick(row.typed[i]);
        compare(AppModel.results.searchText, row.typed);
        compare(rowNames(view).sort(), row.names);
        compare(clear.Accessible.name, "Clear the filter");
        mouseClick(clear);
        compare(AppModel.results.searchText, "");
        compare(input.text, "");
        verify(!clear.visible);
        compare(findChild(view, "pluginList").count, 5);
    }

    function test_rowMetaLine_data() {
        return [
            { tag: "lost", plugins: ["Beta:VST2:intel:Acme"], lead: "Acme",
              note: " \u00B7 no native version installed \u2014 lost after macOS 27", noteColor: Lumora.at(Lumora.live, 0.85),
              archs: "x86_64", chip: "Intel only" },
            { tag: "covered", plugins: ["Alpha:VST2:intel", "Alpha:AU:universal", "Alpha:VST3:native"], lead: "Alpha.vst",
              note: " \u00B7 installed natively as VST3 and Audio Unit \u2014 nothing lost", noteColor: Lumora.mintSoft,
              archs: "x86_64", chip: "Intel only" },
            { tag: "problem", plugins: ["Gamma:CLAP:unreadable"], lead: "Gamma.clap", note: " \u00B7 no Mach-O header",
              noteColor: Lumora.ink3, archs: "\u2014", chip: "Unreadable" }
        ];
    }

    function test_rowMetaLine(row) {
        const view = resultsOver(row.plugins);
        AppModel.results.slice = "All";
        AppModel.results.format = row.plugins[0].split(":")[1];
        const list = findChild(view, "pluginList");
        list.forceLayout();
        compare(list.count, 1);
        const item = list.itemAtIndex(0);
        const meta = findChild(item, "metaLine");
        compare(meta.Accessible.name, row.lead + row.note);
        verify(meta.text.indexOf("<font color=\"" + Lumora.ink3 + "\">" + row.lead + "</font>") === 0, meta.text);
        verify(meta.text.indexOf("<font color=\"" + row.noteColor + "\">" + row.note + "</font>") > 0, meta.text);
        compare(meta.elide, Text.ElideRight);
        compare(findChild(item, "archs").text, row.archs);
        compare(findChild(item, "verdictChip").displayText, row.chip.toUpperCase());
    }

    function test_headerTextsComeFromTheModel() {
        const view = resultsOver(mixed);
        compare(findChild(view, "headline").text, "1 WILL BE LOST");
        verify(findChild(view, "subtitle").text.startsWith("5 plugins in 1 folder, read in "));
    }

    function test_revealButtonOnlyWhileHovered() {
        const view = resultsOver(["Beta:VST2:intel:Acme"]);
        const item = findChild(view, "pluginList").itemAtIndex(0);
        const reveal = findChild(item, "revealButton");
        mouseMove(view, 0, 0);
        verify(!reveal.visible);
        mouseMove(item, item.width / 2, item.height / 2);
        tryVerify(() => reveal.visible);
        compare(reveal.Accessible.name, "Open the folder containing Beta.vst");
        mouseClick(reveal);
        compare(Driver.lastRevealedFile(), "/Plugins/Beta.vst");
        mouseMove(view, 0, 0);
        tryVerify(() => !reveal.visible);
    }

    function test_contextMenuCommands_data() {
        return [
            { tag: "reveal", entry: 0, title: "Open Containing Folder" },
            { tag: "copy path", entry: 1, title: "Copy path" }
        ];
    }

    function test_contextMenuCommands(row) {
        const view = resultsOver(["Gamma" + row.entry + ":CLAP:unreadable"]);
        AppModel.results.slice = "All";
        const item = findChild(view, "pluginList").itemAtIndex(0);
        const menu = item.openContextMenu();
        compare(menu.count, 2);
        const entry = menu.itemAt(row.entry);
        compare(entry.text, row.title);
        entry.triggered();
        const path = "/Plugins/Gamma" + row.entry + ".clap";
        compare(row.entry === 0 ? Driver.lastRevealedFile() : Driver.lastClipboardText(), path);
        menu.close();
    }
}
