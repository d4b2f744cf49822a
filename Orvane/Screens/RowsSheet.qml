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
            lost: AppModel.lostCount
            covered: AppModel.coveredCount
            unreadable: AppModel.unreadableCount
            lostText: AppModel.lostCountText
            coveredText: AppModel.coveredCountText
            fineText: AppModel.fineCountText
            unreadableText: AppModel.unreadableCountText
        }
        Column {
            objectName: "previewRows"
            Layout.fillWidth: true
            spacing: 4

            // Only the rows shown are made, however many plugins the scan found.
            Repeater {
                model: Math.min(AppModel.visibleCount, sheet.shownRows)

                delegate: PluginRowView {
                    required property int index
                    readonly property var row: AppModel.visiblePlugins.row(index)

                    width: parent ? parent.width : 0
                    name: row.name
                    formatLabel: row.formatLabel
                    verdict: row.verdict
                    verdictLabel: row.verdictLabel
                    verdictExplanation: row.verdictExplanation
                    archs: row.archs
                    metaLead: row.metaLead
                    metaVerdictNote: row.metaVerdictNote
                    metaProblem: row.metaProblem
                    metaLine: row.metaLine
                    isCovered: row.isCovered
                    path: row.path
                    bundleName: row.bundleName
                }
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
