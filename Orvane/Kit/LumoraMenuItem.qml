import QtQuick
import QtQuick.Templates as T
import Lumora

// One entry of a LumoraMenu: its text in the body font, lit by a lifted capsule while the pointer
// or the keyboard is on it; a mint check mark before it when it is checkable and on, and its
// action's shortcut after it in `ink4`.
T.MenuItem {
    id: item

    readonly property string shortcutText: action && action.shortcut ? String(action.shortcut) : ""

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    topPadding: 7
    bottomPadding: 7
    leftPadding: checkable ? 30 : 12
    rightPadding: 12

    indicator: Text {
        x: 11
        anchors.verticalCenter: parent.verticalCenter
        visible: item.checkable && item.checked
        text: "\u2713"
        font.pixelSize: 12
        font.bold: true
        color: Lumora.mint
    }

    contentItem: Item {
        implicitWidth: label.implicitWidth + (shortcut.text === "" ? 0 : shortcut.implicitWidth + 24)
        implicitHeight: label.implicitHeight

        Text {
            id: label

            width: parent.width - (shortcut.text === "" ? 0 : shortcut.implicitWidth + 24)
            height: parent.height
            text: item.text
            font: Lumora.font(Lumora.bodyFamily, 13)
            color: !item.enabled ? Lumora.ink4 : item.highlighted ? Lumora.ink : Lumora.ink2
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        Text {
            id: shortcut

            anchors.right: parent.right
            height: parent.height
            text: item.shortcutText
            font: Lumora.font(Lumora.bodyFamily, 12)
            color: Lumora.ink4
            verticalAlignment: Text.AlignVCenter
        }
    }

    background: Rectangle {
        implicitWidth: 188
        implicitHeight: 30
        radius: 9
        color: item.highlighted ? Lumora.at(Lumora.lift, 0.6) : Lumora.at(Lumora.lift, 0)
    }
}
