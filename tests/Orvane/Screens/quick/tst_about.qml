import QtQuick
import QtTest
import Orvane.Screens

TestCase {
    id: suite

    name: "About"
    visible: true
    when: windowShown
    width: 460
    height: 700

    Component {
        id: aboutView

        AboutView {}
    }

    function cleanup() {
        AppInfo.useBundledValues();
    }

    function test_valuesAndFallbacks_data() {
        return [
            { tag: "complete", info: { CFBundleShortVersionString: "1.4", CFBundleVersion: "212", OrvaneRequiredSystem: "Linux \u00B7 Qt 6.4",
                                       OrvaneReleaseChannel: "beta", NSHumanReadableCopyright: "© 2026 Someone" },
              version: "1.4 (212)", requires: "Linux \u00B7 Qt 6.4", chip: "BETA", rights: "© 2026 Someone" },
            { tag: "empty", info: {},
              version: "\u2014 (\u2014)", requires: "\u2014", chip: "", rights: "" },
            { tag: "notStrings", info: { CFBundleShortVersionString: 2, CFBundleVersion: true, OrvaneRequiredSystem: 26,
                                         OrvaneReleaseChannel: 1, NSHumanReadableCopyright: 3 },
              version: "\u2014 (\u2014)", requires: "\u2014", chip: "", rights: "" },
            { tag: "macOSKeyNotReadReleaseHidden", info: { LSMinimumSystemVersion: "14.2", OrvaneReleaseChannel: "Release" },
              version: "\u2014 (\u2014)", requires: "\u2014", chip: "", rights: "" },
            { tag: "channelAsWritten", info: { OrvaneReleaseChannel: "Nightly", OrvaneRequiredSystem: "" },
              version: "\u2014 (\u2014)", requires: "\u2014", chip: "NIGHTLY", rights: "" }
        ];
    }

    function test_valuesAndFallbacks(row) {
        AppInfo.useValues(row.info);
        const view = createTemporaryObject(aboutView, suite);
        compare(findChild(view, "versionValue").text, row.version);
        compare(findChild(view, "requiresValue").text, row.requires);
        const chip = findChild(view, "versionChip");
        compare(chip.visible, row.chip !== "");
        if (row.chip !== "")
            compare(chip.displayText, row.chip);
        verify(findChild(view, "requiresChip").visible === false);
        const rights = findChild(view, "aboutRights");
        compare(rights.visible, row.rights !== "");
        compare(rights.text, row.rights);
        // Without a notice the links row ends the stack: no empty line, no extra gap.
        const last = row.rights !== "" ? rights : findChild(view, "aboutLinks");
        compare(last.y + last.height + 2 * 48, view.implicitHeight);
    }

    function test_valuesAreReadAgainWhenTheyChange() {
        AppInfo.useValues({ CFBundleShortVersionString: "1.0", CFBundleVersion: "1" });
        const view = createTemporaryObject(aboutView, suite);
        compare(findChild(view, "versionValue").text, "1.0 (1)");
        AppInfo.useValues({ CFBundleShortVersionString: "1.1", CFBundleVersion: "2" });
        compare(findChild(view, "versionValue").text, "1.1 (2)");
    }

    function test_descriptionWrapsInsideTheWidth() {
        const view = createTemporaryObject(aboutView, suite);
        compare(view.implicitWidth, 460);
        const description = findChild(view, "aboutDescription");
        compare(description.width, 364);
        verify(description.lineCount > 1);
        verify(!description.truncated);
    }

    function test_bundledValuesAreTheBuildsOwn() {
        verify(!AppInfo.versionText.includes("\u2014"), AppInfo.versionText);
        verify(AppInfo.requiredSystemText.startsWith("Linux \u00B7 Qt 6."), AppInfo.requiredSystemText);
    }
}
