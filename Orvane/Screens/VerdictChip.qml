import QtQuick
import QtQuick.Controls.Basic
import Lumora

// The verdict capsule of a plugin row; hovering shows what the verdict means.
LumoraChip {
    id: chip

    required property string verdict
    required property string explanation
    // Intel-only or 32-bit: what the deadline takes away.
    required property bool isAffected

    fill: verdict === "universal" ? Lumora.at(Lumora.mint, 0.16)
        : verdict === "native" ? Lumora.at(Lumora.lav, 0.18)
        : isAffected ? Lumora.at(Lumora.live, 0.18)
        : Lumora.hair
    textColor: verdict === "universal" ? Lumora.mint
             : verdict === "native" ? Lumora.lav
             : isAffected ? Lumora.live
             : Lumora.ink3
    size: 8.5
    hoverEnabled: true
    Accessible.description: explanation
    ToolTip.visible: hovered
    ToolTip.delay: 500
    ToolTip.text: explanation
}
