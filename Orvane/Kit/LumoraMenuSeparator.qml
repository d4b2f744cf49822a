import QtQuick
import QtQuick.Templates as T
import Lumora

// A hairline between groups of a LumoraMenu's items.
T.MenuSeparator {
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    topPadding: 5
    bottomPadding: 5
    leftPadding: 12
    rightPadding: 12

    contentItem: Rectangle {
        implicitWidth: 164
        implicitHeight: 1
        color: Lumora.hair2
    }
}
