import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Lumora
import Orvane.Screens

// The greeting before the first scan result exists; when the folder list has nothing to read and
// no Mac volume is mounted, it says how to mount one or add a folder.
Item {
    id: idle

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 48
        spacing: 24

        Item {
            Layout.fillHeight: true
        }
        LumoraLabel {
            Layout.alignment: Qt.AlignHCenter
            text: "Plugin compatibility check"
            size: 11
            color: Lumora.mint
        }
        Text {
            id: headline

            objectName: "idleHeadline"
            Layout.alignment: Qt.AlignHCenter
            Accessible.role: Accessible.Heading
            Accessible.name: "Ready to scan"
            text: "READY TO SCAN"
            color: Lumora.ink
            font.family: Lumora.displayFamily
            font.pixelSize: 54
            font.letterSpacing: -0.8
            layer.enabled: Lumora.effectsAvailable
            layer.effect: Glow {
                color: Lumora.at(Lumora.peri, 0.5)
                radius: 30
                samples: 61
                spread: 0
            }
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 520
            Layout.preferredWidth: Math.min(implicitWidth, 520)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            text: "Rosetta ends after macOS 27. The scan reads the header of every plugin in the folders on the left and lists the Intel-only ones."
            color: Lumora.ink3
            font.family: Lumora.bodyFamily
            font.pixelSize: 19
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            lineHeightMode: Text.FixedHeight
            lineHeight: fontMetrics.height + 5

            FontMetrics {
                id: fontMetrics

                font.family: Lumora.bodyFamily
                font.pixelSize: 19
            }
        }
        Text {
            objectName: "mountHint"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 520
            Layout.preferredWidth: Math.min(implicitWidth, 520)
            visible: AppModel.volumes.showsMountHint
            text: "No Mac disk is mounted. Mount the Mac's disk, a disk image or a backup read-only under /mnt or /media (apfs-fuse for APFS, the hfsplus driver for Mac OS Extended), or add the folder your plugins are in with Add folder on the left."
            color: Lumora.ink4
            font.family: Lumora.bodyFamily
            font.pixelSize: 13
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
