import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Lumora
import Orvane.Screens

// Live progress of the scan under way, with the button that stops it.
Item {
    id: scanning

    // Each new report redraws the view; the trace counts every drawing.
    Component.onCompleted: AppTrace.markScanningView(AppModel.scan.progressInspected)

    Connections {
        target: AppModel.scan

        function onProgressChanged() {
            AppTrace.markScanningView(AppModel.scan.progressInspected);
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 48
        spacing: 24

        Item {
            Layout.fillHeight: true
        }
        LumoraLabel {
            Layout.alignment: Qt.AlignHCenter
            text: "Scanning"
            size: 11
            color: Lumora.mint
        }
        Text {
            objectName: "scanCount"
            Layout.alignment: Qt.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            text: AppModel.scan.countText
            color: Lumora.ink
            font.family: Lumora.displayFamily
            font.pixelSize: 72
            layer.enabled: Lumora.effectsAvailable
            layer.effect: Glow {
                color: Lumora.at(Lumora.mint, 0.35)
                radius: 40
                samples: 81
                spread: 0
            }
        }
        LumoraProgressBar {
            Layout.alignment: Qt.AlignHCenter
            Accessible.role: Accessible.ProgressBar
            Accessible.name: "Scanning"
            Layout.preferredWidth: Math.min(460, parent.width)
        }
        Text {
            objectName: "scanCurrent"
            Layout.alignment: Qt.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Layout.preferredWidth: Math.min(implicitWidth, 480)
            Layout.maximumWidth: 480
            text: AppModel.scan.currentText
            color: Lumora.ink3
            font.family: Lumora.bodyFamily
            font.pixelSize: 13
            maximumLineCount: 1
            elide: Text.ElideMiddle
            horizontalAlignment: Text.AlignHCenter
        }
        LumoraPillButton {
            objectName: "stopButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            text: "Stop"
            kind: LumoraPillButton.Outline
            onClicked: AppModel.scan.stopScan()
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
