import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Lumora
import Orvane.Screens

// The left column of the main window: the brand, the folder list (with the Mac volumes mounted
// here while it has nothing to read), the note, the deadline, the verdict legend and the footer
// with the scan button. It reads AppModel and calls its commands;
// the folder list's roles and SidebarRules decide every text and look that depends on the model.
LumoraGlass {
    id: sidebar

    tint: Lumora.at(Lumora.peri, 0.18)
    cornerRadius: 28
    interactive: false

    // Scrolls the folder list and the sections below it so that `item`, which has the keyboard
    // focus, is in view; does nothing for an item outside them.
    function scrollToShow(item) {
        let inside = item;
        while (inside && inside !== scroller.contentItem)
            inside = inside.parent;
        if (!inside)
            return;
        const top = item.mapToItem(scroller.contentItem, 0, 0).y - 12;
        const bottom = top + item.height + 24;
        const lowest = scroller.originY;
        const highest = scroller.originY + Math.max(0, scroller.contentHeight - scroller.height);
        if (top < scroller.contentY)
            scroller.contentY = Math.max(lowest, top);
        else if (bottom > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(highest, bottom - scroller.height);
    }

    // The Tab order of the scrolling column, which Qt Quick's own chain cannot give there (see
    // FocusGuard): the folder rows by index, then the rest of the column. `position` is a row's
    // index, or the row count for the rest of the column. The focus goes to the first control at
    // or after it (`forward`), or to the last at or before it, building the row where needed,
    // and leaves the column past either end. `reason` is the focus reason to give, Tab's by default.
    function focusInColumn(position, forward, reason) {
        if (reason === undefined)
            reason = forward ? Qt.TabFocusReason : Qt.BacktabFocusReason;
        for (let at = position; at >= 0 && at <= scroller.count; at += forward ? 1 : -1) {
            const stops = tabStopsIn(at < scroller.count ? builtRow(at) : builtRest());
            if (stops.length > 0) {
                stops[forward ? 0 : stops.length - 1].forceActiveFocus(reason);
                return;
            }
        }
        // Past an edge the window's own chain goes on; at its far end it comes back through the
        // other edge's guard.
        const outside = forward ? columnEnd.nextItemInFocusChain(true) : columnStart.nextItemInFocusChain(false);
        outside.forceActiveFocus(reason);
    }

    // The controls Tab reaches inside `block` (a row or the rest of the column), in their order.
    function tabStopsIn(block) {
        const stops = [];
        const isInBlock = item => {
            for (let inside = item; inside; inside = inside.parent) {
                if (inside === block)
                    return true;
            }
            return false;
        };
        for (let item = block ? block.nextItemInFocusChain(true) : null; item && isInBlock(item) && stops.indexOf(item) < 0;
             item = item.nextItemInFocusChain(true)) {
            if (!item.isFocusGuard)
                stops.push(item);
        }
        return stops;
    }

    // The row holding the focus went out of view into the list's pool, from which it comes back
    // showing another folder: the focus waits aside, where Space presses nothing, and Tab or
    // Shift+Tab goes on from the control it was on.
    function parkFocus(row) {
        parkedFocus.row = row.index;
        parkedFocus.stop = tabStopsIn(row).indexOf(sidebar.Window.activeFocusItem);
        parkedFocus.forceActiveFocus();
    }

    function resumeFocus(forward) {
        const row = parkedFocus.row;
        const stops = row >= 0 && row < scroller.count ? tabStopsIn(builtRow(row)) : [];
        const next = parkedFocus.stop + (forward ? 1 : -1);
        if (next >= 0 && next < stops.length)
            stops[next].forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
        else
            focusInColumn(Math.min(row + (forward ? 1 : -1), scroller.count), forward);
    }

    // The row at `index`, brought into view, so built; the first comes with the title above it.
    function builtRow(index) {
        if (index === 0)
            scroller.positionViewAtBeginning();
        else
            scroller.positionViewAtIndex(index, ListView.Contain);
        return scroller.itemAtIndex(index);
    }

    // The rest of the column, placed after the last row: the list only knows where it is once that
    // row is built.
    function builtRest() {
        if (scroller.count > 0 && !scroller.itemAtIndex(scroller.count - 1))
            scroller.positionViewAtEnd();
        return scroller.footerItem;
    }

    // A link drawn as plain text; Tab reaches it and Space, Enter or Return follows it.
    component TextLink: Text {
        id: link

        signal activated

        font.family: Lumora.bodyFamily
        font.pixelSize: 11
        activeFocusOnTab: true
        Accessible.role: Accessible.Link
        Accessible.name: text
        Accessible.focusable: true
        Accessible.onPressAction: activated()
        Keys.onSpacePressed: activated()
        Keys.onReturnPressed: activated()
        Keys.onEnterPressed: activated()

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: link.activated()
        }
        LumoraFocusRing {
            radius: 4
            isShown: link.activeFocus
        }
    }

    // Positioners rather than layouts inside the scroll area: their heights follow wrapped text.
    component Section: Column {
        id: section

        required property string title

        width: parent.width
        spacing: 12

        LumoraLabel {
            text: section.title
            size: 10
            color: Lumora.ink3
            accessibleRole: Accessible.Heading
        }
    }

    // Wrapped body text, with `extraLineSpacing` points between its lines.
    component Paragraph: Text {
        id: paragraph

        property real extraLineSpacing: 0

        width: parent.width
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        font.family: Lumora.bodyFamily
        wrapMode: Text.Wrap
        lineHeightMode: Text.FixedHeight
        lineHeight: metrics.height + extraLineSpacing

        FontMetrics {
            id: metrics

            font: paragraph.font
        }
    }

    Connections {
        target: sidebar.Window.window

        function onActiveFocusItemChanged() {
            sidebar.scrollToShow(sidebar.Window.activeFocusItem);
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            objectName: "brand"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 16
            Layout.bottomMargin: 24
            spacing: 4

            Text {
                objectName: "makerName"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                text: AppInfo.makerName
                font: Lumora.font(Lumora.displayFamily, 15)
                color: Lumora.mint
            }
            Text {
                Accessible.role: Accessible.Heading
                Accessible.name: "Orvane"
                text: "ORVANE"
                font: Lumora.font(Lumora.displayFamily, 40, -0.5)
                color: Lumora.ink
            }
            LumoraLabel {
                Layout.topMargin: 2
                text: "Plugin compatibility check"
                size: 9
                color: Lumora.ink4
            }
        }

        FocusGuard {
            id: columnStart

            onReached: sidebar.focusInColumn(0, true)
        }

        // One list view for the whole scrolling column, so that only the folder rows on show are
        // built, however long the list: the section title above the rows, the rest of the column
        // below them.
        ListView {
            id: scroller

            objectName: "rootRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: AppModel.folders
            spacing: 12
            reuseItems: true

            header: Column {
                objectName: "foldersSection"
                x: 24
                width: scroller.width - 48
                bottomPadding: 12

                LumoraLabel {
                    text: "Folders"
                    size: 10
                    color: Lumora.ink3
                    accessibleRole: Accessible.Heading
                }
            }

            delegate: SidebarRootRow {
                x: 24
                width: scroller.width - 48
                onToggled: AppModel.folders.toggleRoot(path)
                onGrantRequested: AppModel.grantAccess(path)
                onRemoveRequested: {
                    const position = index;
                    const hadFocus = hasFocusInside;
                    const reason = hasVisualFocusInside ? Qt.TabFocusReason : Qt.OtherFocusReason;
                    AppModel.folders.removeRoot(path);
                    // The focus goes on with the row that takes the removed one's place, drawn
                    // only where the keyboard brought it.
                    if (hadFocus)
                        sidebar.focusInColumn(position, true, reason);
                }
                onTabbedPast: forward => sidebar.focusInColumn(index + (forward ? 1 : -1), forward)
                ListView.onPooled: {
                    if (hasFocusInside)
                        sidebar.parkFocus(this);
                }
            }

            footer: Column {
                x: 24
                width: scroller.width - 48
                topPadding: scroller.count > 0 ? 12 : 0
                bottomPadding: 32
                spacing: 32

                FocusGuard {
                    onReached: sidebar.focusInColumn(scroller.count - 1, false)
                }

                Column {
                    width: parent.width
                    spacing: 12

                    // The Mac volumes mounted here, while the list has nothing else to read.
                    Repeater {
                        objectName: "volumeRows"
                        model: AppModel.volumes.isOffered ? AppModel.volumes : null

                        SidebarVolumeRow {
                            width: parent.width
                            onAddRequested: AppModel.volumes.addVolume(path)
                        }
                    }
                    SidebarAddRow {
                        objectName: "addRow"
                        width: parent.width
                        title: "Add folder"
                        onClicked: AppModel.folders.addRoot()
                    }
                    Paragraph {
                        objectName: "foldersNote"
                        topPadding: 8
                        text: "Plugins live in /Library/Audio/Plug-Ins for everyone, in the same tree under your home folder for you alone, and under Avid for Pro Tools. Bundles are read; nothing is changed."
                        font.pixelSize: 11
                        color: Lumora.ink4
                    }
                }

                Section {
                    title: "The deadline"

                    Paragraph {
                        text: "Apple: macOS 27 is the final release to support Rosetta. Intel-only plugins stop after it, whatever their format. A universal VST2 keeps running; an Intel-only VST3 does not."
                        font.pixelSize: 13
                        color: Lumora.ink2
                        extraLineSpacing: 3
                    }
                    TextLink {
                        objectName: "applePostLink"
                        text: "Apple's post, 1 September 2026"
                        color: Lumora.mint
                        onActivated: AppLinks.openApplePost()
                    }
                }

                Section {
                    objectName: "verdictsSection"
                    title: "Verdicts"

                    Repeater {
                        id: legend

                        // The chips' column fits the widest chip ("APPLE SILICON" is wider than
                        // the 96 points the others leave room for).
                        readonly property real chipColumnWidth: {
                            let widest = 96;
                            for (let i = 0; i < count; ++i) {
                                const legendItem = itemAt(i);
                                if (legendItem)
                                    widest = Math.max(widest, legendItem.chipWidth);
                            }
                            return widest;
                        }

                        model: VerdictLegend {}

                        Row {
                            id: legendRow

                            required property string rawValue
                            required property string label
                            required property string explanation
                            required property bool isAffected
                            readonly property real chipWidth: chip.implicitWidth

                            width: parent.width
                            spacing: 12

                            Item {
                                width: legend.chipColumnWidth
                                height: chip.implicitHeight

                                VerdictChip {
                                    id: chip

                                    verdict: legendRow.rawValue
                                    text: legendRow.label
                                    explanation: legendRow.explanation
                                    isAffected: legendRow.isAffected
                                }
                            }
                            Paragraph {
                                width: parent.width - legend.chipColumnWidth - 12
                                text: legendRow.explanation
                                font.pixelSize: 11
                                color: Lumora.ink4
                            }
                        }
                    }
                }

                FocusGuard {
                    onReached: sidebar.focusInColumn(scroller.count + 1, true)
                }
            }
        }

        Item {
            id: parkedFocus

            property int row: -1
            property int stop: -1

            Accessible.ignored: true
            Keys.onTabPressed: event => sidebar.resumeFocus(!(event.modifiers & Qt.ShiftModifier))
            Keys.onBacktabPressed: sidebar.resumeFocus(false)
        }

        FocusGuard {
            id: columnEnd

            onReached: sidebar.focusInColumn(scroller.count, false)
        }

        ColumnLayout {
            objectName: "footer"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 24
            spacing: 12

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Lumora.hair
            }
            LumoraPillButton {
                objectName: "scanButton"
                Layout.fillWidth: true
                text: SidebarRules.scanButtonTitle(AppModel.scan.isScanning, AppModel.results.hasOutcome)
                kind: SidebarRules.isScanButtonDanger(AppModel.scan.isScanning) ? LumoraPillButton.Danger : LumoraPillButton.Fill
                enabled: SidebarRules.isScanButtonEnabled(AppModel.scan.isScanning, AppModel.folders.enabledRootCount)
                onClicked: AppModel.scan.startOrStopScan()
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 12

                TextLink {
                    objectName: "siteLink"
                    text: AppInfo.siteText
                    color: Lumora.ink4
                    onActivated: AppLinks.openSite()
                }
                Text {
                    Accessible.ignored: true
                    text: "\u00B7"
                    font.family: Lumora.bodyFamily
                    font.pixelSize: 11
                    color: Lumora.at(Lumora.ink4, 0.6)
                }
                TextLink {
                    objectName: "artistLink"
                    text: AppInfo.artistText
                    color: Lumora.ink4
                    onActivated: AppLinks.openArtist()
                }
            }
        }
    }
}
