import QtQuick
import QtQuick.Layouts
import Lumora
import Orvane.Screens

// The design preview's sheet of result rows: the stats of the scan and the first nine
// visible plugins.
Item {
    id: sheet

    readonly property int shownRows: 9

    LumoraBackground {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 12

        StatsRow {
            objectName: "statsRow"
            Layout.fillWidth: true
            lost: AppModel.results.lostCount
            covered: AppModel.results.coveredCount
            unreadable: AppModel.results.unreadableCount
            lostText: AppModel.results.lostCountText
            coveredText: AppModel.results.coveredCountText
            fineText: AppModel.results.fineCountText
            unreadableText: AppModel.results.unreadableCountText
        }
        Column {
            objectName: "previewRows"
            Layout.fillWidth: true
            spacing: 4

            // Only the rows shown are made, however many plugins the scan found.
            Repeater {
                model: LeadingRows {
                    sourceModel: AppModel.results.visiblePlugins
                    limit: sheet.shownRows
                }

                delegate: PluginRowView {
                    width: parent ? parent.width : 0
                }
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
