import QtQuick
import QtQuick.Templates as T
import Lumora

// A toggle capsule of the results tools: filled mint when on, outlined otherwise. Each row of
// chips is one choice, so assistive technology hears radio buttons; the model decides which one
// is on, and Space, Enter or Return choose it.
T.RadioButton {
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
    autoExclusive: false
    checked: isOn
    Accessible.name: title
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    // A press toggles the button's own state; the model's answer is the one shown.
    onToggled: checked = Qt.binding(() => chip.isOn)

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

    indicator: null
    background: Rectangle {
        radius: height / 2
        color: chip.isOn ? Lumora.mint : chip.clear
        border.width: 1
        border.color: chip.isOn ? Lumora.mint : chip.hovered ? Lumora.at(Lumora.mint, 0.5) : Lumora.hair2

        LumoraFocusRing {
            radius: parent.radius
            isShown: chip.visualFocus
        }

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
