import QtQuick
import QtQuick.Templates as T
import Lumora

// One entry of a LumoraMenu: its text in the body font, lit by a lifted capsule while the pointer
// or the keyboard is on it.
T.MenuItem {
    id: item

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    topPadding: 7
    bottomPadding: 7
    leftPadding: 12
    rightPadding: 12

    contentItem: Text {
        text: item.text
        font: Lumora.font(Lumora.bodyFamily, 13)
        color: !item.enabled ? Lumora.ink4 : item.highlighted ? Lumora.ink : Lumora.ink2
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        implicitWidth: 188
        implicitHeight: 30
        radius: 9
        color: item.highlighted ? Lumora.at(Lumora.lift, 0.6) : Lumora.at(Lumora.lift, 0)
    }
}
