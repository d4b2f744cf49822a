import QtQuick
import QtQuick.Layouts
import Lumora
import Orvane.Screens

// The design preview's sheet of result rows: the stats and the first nine visible plugins.
Item {
    id: sheet

    LumoraBackground {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 12

        Text {
            Layout.alignment: Qt.AlignHCenter
            text: AppModel.totalCount + " plugins \u00B7 " + AppModel.lostCount + " lost \u00B7 " + AppModel.fineCount + " fine"
            color: Lumora.ink2
            font.family: Lumora.bodyFamily
            font.pixelSize: 15
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
