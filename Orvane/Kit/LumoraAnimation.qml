import QtQuick
import Lumora

// One of the kit's timed animations for a Behavior on a number or a colour: `ease`
// (Lumora.easeFast, easeMid or easeSlow) gives the duration, and the curve all three share.
PropertyAnimation {
    required property lumoraEase ease

    duration: ease.duration
    easing: ease.curve
}
