import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Lumora

// The row that adds a folder: the whole row, margins included, is the button.
LumoraPlainButton {
    id: row

    required property string title
    property real hoverLevel: hovered || visualFocus ? 1 : 0
    readonly property color tone: Lumora.mix(Lumora.ink3, Lumora.mint, hoverLevel)

    focusRadius: 14
    topPadding: 8
    bottomPadding: 8
    leftPadding: 12
    rightPadding: 12
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    Accessible.name: title
    background: Item {}

    Behavior on hoverLevel {
        LumoraAnimation {
            ease: Lumora.easeFast
        }
    }

    contentItem: RowLayout {
        spacing: 8

        // A bold plus as the symbol font would draw it at 9 points.
        Item {
            implicitWidth: 9
            implicitHeight: 9

            Rectangle {
                anchors.centerIn: parent
                width: 8
                height: 2
                radius: 1
                color: row.tone
            }
            Rectangle {
                anchors.centerIn: parent
                width: 2
                height: 8
                radius: 1
                color: row.tone
            }
        }
        Text {
            objectName: "addTitle"
            text: Lumora.upperCased(row.title)
            font: Lumora.font(Lumora.labelFamily, 9.5, 2.47)
            color: row.tone
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
