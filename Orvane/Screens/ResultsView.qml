import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Lumora
import Orvane.Screens

// The last scan's results: the verdict, the counters, the filters and one row per plugin. Every
// text and count comes from the model.
Item {
    id: results

    // The window's backdrop, which the header panel and the counters' cells show through.
    property Item backdrop: null

    Component.onCompleted: {
        AppTrace.mark("results appeared");
        AppTrace.markPresented(results, "results presented");
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        LumoraGlass {
            objectName: "headerPanel"
            Layout.fillWidth: true
            Layout.preferredHeight: header.implicitHeight + 48
            tint: Lumora.at(Lumora.peri, 0.16)
            cornerRadius: 28
            backdrop: results.backdrop

            RowLayout {
                id: header

                anchors.fill: parent
                anchors.leftMargin: 32
                anchors.rightMargin: 32
                anchors.topMargin: 24
                anchors.bottomMargin: 24
                spacing: 24

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 0
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 2

                    LumoraLabel {
                        text: "Verdict"
                        size: 10
                        color: Lumora.mint
                    }
                    Text {
                        objectName: "headline"
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                        text: AppModel.results.headline
                        color: Lumora.ink
                        font: Lumora.font(Lumora.displayFamily, 36)
                        layer.enabled: Lumora.effectsAvailable
                        layer.effect: Glow {
                            color: Lumora.at(AppModel.results.lostCount >= 1 ? Lumora.live : Lumora.mint, 0.28)
                            radius: 26
                            samples: 53
                            spread: 0
                            transparentBorder: true
                        }
                    }
                    Text {
                        objectName: "subtitle"
                        Layout.fillWidth: true
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        text: AppModel.results.subtitle
                        color: Lumora.ink3
                        font: Lumora.font(Lumora.bodyFamily, 11)
                        wrapMode: Text.WordWrap
                    }
                }
                Item {
                    Layout.minimumWidth: 16
                    Layout.preferredWidth: 16
                }
                LumoraPillButton {
                    objectName: "copyListButton"
                    Layout.alignment: Qt.AlignVCenter
                    text: "Copy list"
                    kind: LumoraPillButton.Lavender
                    compact: true
                    onClicked: AppModel.copyList()
                }
                LumoraPillButton {
                    objectName: "exportButton"
                    Layout.alignment: Qt.AlignVCenter
                    text: "Export CSV"
                    kind: LumoraPillButton.Lavender
                    compact: true
                    onClicked: AppModel.exportCSV()
                }
                LumoraPillButton {
                    objectName: "rescanButton"
                    Layout.alignment: Qt.AlignVCenter
                    text: "Rescan"
                    kind: LumoraPillButton.Outline
                    compact: true
                    onClicked: AppModel.scan.startScan()
                }
            }
        }

        StatsRow {
            objectName: "statsRow"
            Layout.fillWidth: true
            backdrop: results.backdrop
            lost: AppModel.results.lostCount
            covered: AppModel.results.coveredCount
            unreadable: AppModel.results.unreadableCount
            lostText: AppModel.results.lostCountText
            coveredText: AppModel.results.coveredCountText
            fineText: AppModel.results.fineCountText
            unreadableText: AppModel.results.unreadableCountText
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            spacing: 12

            RowLayout {
                spacing: 16

                Row {
                    objectName: "sliceChips"
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 12

                    Repeater {
                        model: AppModel.results.sliceChips

                        FilterChip {
                            onClicked: AppModel.results.slice = value
                        }
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 12
                }
                SearchField {
                    objectName: "searchField"
                    Layout.alignment: Qt.AlignVCenter
                }
            }
            Row {
                objectName: "formatChips"
                visible: AppModel.results.showsFormatFilter
                spacing: 12

                Repeater {
                    model: AppModel.results.formatChips

                    FilterChip {
                        onClicked: AppModel.results.format = value
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // One Tab stop: the current row takes the focus, the arrow keys move it (Home and End
            // to the ends), and each row answers Enter and its menu keys itself.
            ListView {
                id: list

                objectName: "pluginList"
                anchors.fill: parent
                Accessible.role: Accessible.List
                Accessible.name: "Plugins"
                Keys.onPressed: event => {
                    if (count === 0)
                        return;
                    if (event.key === Qt.Key_Home)
                        currentIndex = 0;
                    else if (event.key === Qt.Key_End)
                        currentIndex = count - 1;
                    else
                        return;
                    event.accepted = true;
                }
                clip: true
                spacing: 8
                bottomMargin: 16
                boundsBehavior: Flickable.StopAtBounds
                reuseItems: true
                model: AppModel.results.visiblePlugins
                delegate: PluginRowView {
                    width: ListView.view.width
                }
            }
            Text {
                objectName: "emptyListText"
                anchors.horizontalCenter: parent.horizontalCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                anchors.top: parent.top
                padding: 32
                visible: AppModel.results.visibleCount === 0
                text: AppModel.results.emptyListText
                color: Lumora.ink3
                font: Lumora.font(Lumora.bodyFamily, 13)
            }
        }
    }
}
