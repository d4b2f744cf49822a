import QtQuick
import QtQuick.Templates as T
import Lumora

// A toggle capsule of the results tools: filled mint when on, outlined otherwise.
T.AbstractButton {
    id: chip

    required property string title
    // The filter value the chip chooses, and whether the filter holds it now.
    required property string value
    required property bool isOn
    readonly property color clear: Lumora.at(Lumora.mint, 0)

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    topPadding: 8
    bottomPadding: 8
    leftPadding: 16
    rightPadding: 16
    hoverEnabled: true
    Accessible.name: title
    Accessible.checked: isOn

    contentItem: Text {
        text: Lumora.upperCased(chip.title)
        font: Lumora.font(Lumora.labelFamily, 9.5, 2.28)
        color: chip.isOn ? Lumora.ground : chip.hovered ? Lumora.mint : Lumora.ink3
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter

        Behavior on color {
            LumoraAnimation {
                ease: Lumora.easeFast
            }
        }
    }

    background: Rectangle {
        radius: height / 2
        color: chip.isOn ? Lumora.mint : chip.clear
        border.width: 1
        border.color: chip.isOn ? Lumora.mint : chip.hovered ? Lumora.at(Lumora.mint, 0.5) : Lumora.hair2

        Behavior on color {
            LumoraAnimation {
                ease: Lumora.easeFast
            }
        }
        Behavior on border.color {
            LumoraAnimation {
                ease: Lumora.easeFast
            }
        }
    }
}
