import QtQuick
import QtQuick.Templates as T
import Qt5Compat.GraphicalEffects
import Lumora

// The kit's push button: an upper-case title in a capsule, in one of four kinds. Hovering
// animates with easeMid, pressing with easeFast; a disabled button shows neither. Space, Enter
// and Return press it; the keyboard focus shows as the kit's ring.
T.Button {
    id: control

    enum Kind {
        Outline,
        Fill,
        Danger,
        Lavender
    }

    property int kind: LumoraPillButton.Outline
    property bool compact: false
    readonly property real fontSize: compact ? 9.5 : 11
    readonly property color kindColor: kind === LumoraPillButton.Danger ? Lumora.live
                                     : kind === LumoraPillButton.Lavender ? Lumora.lav
                                     : Lumora.mint
    // What the button shows now; at rest these are exactly the colours of the kit's tables.
    readonly property color foregroundColor: !enabled ? Lumora.ink4
                                           : kind === LumoraPillButton.Fill ? Lumora.ground
                                           : Lumora.mix(kindColor, Lumora.ground, motion.press)
    readonly property color backgroundColor: !enabled ? "transparent"
                                           : kind === LumoraPillButton.Fill ? Lumora.mix(Lumora.mint, Lumora.mintSoft, motion.press)
                                           : Lumora.mix("transparent", kindColor, motion.press)
    readonly property color borderColor: !enabled ? Lumora.hair
                                       : Lumora.mix(Lumora.at(kindColor, 0.5), kindColor, Math.max(motion.hover, motion.press))
    readonly property color glowColor: Lumora.at(kindColor, 0.3)
    readonly property real glowRadius: enabled ? 26 * motion.hover : 0

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    topPadding: compact ? 7 : 12
    bottomPadding: compact ? 7 : 12
    leftPadding: compact ? 16 : 26
    rightPadding: compact ? 16 : 26
    hoverEnabled: true
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    // The whole button, title and capsule, glows; the layer exists only while it does.
    layer.enabled: Lumora.effectsAvailable && glowRadius > 0
    layer.effect: Glow {
        radius: control.glowRadius
        samples: 53
        spread: 0
        color: control.glowColor
        transparentBorder: true
    }

    contentItem: Text {
        text: Lumora.upperCased(control.text)
        font: Lumora.font(Lumora.labelFamily, control.fontSize, 0.26 * control.fontSize)
        color: control.foregroundColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        radius: height / 2
        color: control.backgroundColor
        border.width: 1
        border.color: control.borderColor

        LumoraFocusRing {
            radius: parent.radius
            isShown: control.visualFocus
        }
    }

    // 0 at rest, 1 hovered or pressed; the colours above follow these two.
    QtObject {
        id: motion

        property real hover: control.hovered && control.enabled ? 1 : 0
        property real press: control.down && control.enabled ? 1 : 0

        Behavior on hover {
            LumoraAnimation {
                ease: Lumora.easeMid
            }
        }
        Behavior on press {
            LumoraAnimation {
                ease: Lumora.easeFast
            }
        }
    }
}
