import QtQuick
import QtQuick.Layouts
import Lumora
import Orvane.Screens

// The results of the last scan: the counts for now; the full results screen replaces this.
Item {
    id: results

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 48
        spacing: 16

        Item {
            Layout.fillHeight: true
        }
        LumoraLabel {
            Layout.alignment: Qt.AlignHCenter
            text: "Scan finished"
            size: 11
            color: Lumora.mint
        }
        Text {
            objectName: "resultsHeadline"
            Layout.alignment: Qt.AlignHCenter
            text: AppModel.lostCount > 0 ? AppModel.lostCount + " WILL BE LOST" : "NOTHING WILL BE LOST"
            color: Lumora.ink
            font.family: Lumora.displayFamily
            font.pixelSize: 54
            font.letterSpacing: -0.8
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: AppModel.totalCount + " plugins \u00B7 " + AppModel.coveredCount + " Intel-only with a native version installed \u00B7 " + AppModel.fineCount + " fine \u00B7 " + AppModel.elapsedText
            color: Lumora.ink3
            font.family: Lumora.bodyFamily
            font.pixelSize: 15
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
