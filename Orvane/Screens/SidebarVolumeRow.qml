import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Lumora

// A Mac volume mounted here, offered while the folder list has nothing to read: its name, where
// it is mounted, and "Add", which lists its standard plugin folders. Everything shown comes from
// the volume offer's roles.
Item {
    id: row

    required property string name
    required property string path
    required property string displayPath
    required property string addAccessibleName

    signal addRequested

    implicitWidth: content.implicitWidth + 24
    implicitHeight: content.implicitHeight + 16

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Lumora.at(Lumora.deep, 0.28)
    }

    RowLayout {
        id: content

        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            spacing: 1

            Text {
                objectName: "volumeName"
                Layout.fillWidth: true
                text: row.name
                font.family: Lumora.bodyFamily
                font.pixelSize: 13
                color: Lumora.ink2
                elide: Text.ElideMiddle
                maximumLineCount: 1
            }
            Text {
                objectName: "volumePath"
                Layout.fillWidth: true
                text: row.displayPath
                font: Lumora.font(Lumora.bodyFamily, 9.5)
                color: Lumora.ink4
                elide: Text.ElideMiddle
                maximumLineCount: 1

                HoverHandler {
                    id: pathPointer
                }
                ToolTip.visible: pathPointer.hovered
                ToolTip.text: row.path
                ToolTip.delay: 500
            }
        }

        // The flexible space's least width.
        Item {
            implicitWidth: 4
        }

        LumoraPillButton {
            objectName: "volumeAdd"
            text: "Add"
            kind: LumoraPillButton.Outline
            compact: true
            Accessible.name: row.addAccessibleName
            ToolTip.visible: hovered
            ToolTip.text: "List the plugin folders of this Mac volume"
            ToolTip.delay: 500
            onClicked: row.addRequested()
        }
    }
}
