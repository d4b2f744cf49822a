import QtQuick
import QtQuick.Templates as T
import Lumora

// A button without chrome of its own (a glyph, a whole row): the caller gives its content.
// Space, Enter and Return press it, and the keyboard focus shows as the kit's ring around it.
T.AbstractButton {
    id: control

    // The corner radius of the shape the focus ring goes around.
    property real focusRadius: 4

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    hoverEnabled: true
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    LumoraFocusRing {
        radius: control.focusRadius
        isShown: control.visualFocus
    }
}
