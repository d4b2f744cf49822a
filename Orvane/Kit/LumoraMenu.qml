import QtQuick
import QtQuick.Templates as T
import Lumora

// A pop-up menu in the kit's look: a dark rounded panel with a hairline edge, its items in the
// body font. The keyboard works it as any menu (arrows, Enter, Escape) and a screen reader hears
// a menu with its items. Fill it with LumoraMenuItem.
T.Menu {
    id: menu

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)
    padding: 6
    margins: 0
    overlap: 1

    delegate: LumoraMenuItem {}

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: Lumora.easeFast.duration
            easing: Lumora.easeFast.curve
        }
    }

    contentItem: ListView {
        // As wide as its widest item, so that no item is cut; the panel's own width is the least.
        implicitWidth: {
            let widest = 0;
            for (let i = 0; i < menu.contentModel.count; ++i)
                widest = Math.max(widest, menu.contentModel.get(i).implicitWidth);
            return widest;
        }
        implicitHeight: contentHeight
        model: menu.contentModel
        interactive: Window.window ? contentHeight + menu.topPadding + menu.bottomPadding > Window.window.height : false
        clip: true
        currentIndex: menu.currentIndex
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 36
        radius: 14
        color: Lumora.at(Lumora.deep, 0.97)
        border.width: 1
        border.color: Lumora.hair2
    }
}
