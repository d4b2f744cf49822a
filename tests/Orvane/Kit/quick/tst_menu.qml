import QtQuick
import QtTest
import Lumora

Item {
    id: root

    width: 600
    height: 400

    Component {
        id: menuComponent

        LumoraMenu {
            property alias longItem: longItem

            LumoraMenuItem { text: "Open" }
            LumoraMenuSeparator {}
            LumoraMenuItem {
                id: longItem
                text: "An item whose text is far longer than the panel is wide"
            }
        }
    }

    Component {
        id: shortMenuComponent

        LumoraMenu {
            LumoraMenuItem { text: "Open" }
        }
    }

    TestCase {
        name: "Menu"
        when: windowShown

        // A menu is as wide as its widest item, its padding included, and no narrower than its panel.
        function test_widthFollowsTheWidestItem() {
            const menu = createTemporaryObject(menuComponent, root);
            verify(menu.longItem.implicitWidth > 200);
            compare(menu.implicitWidth, menu.longItem.implicitWidth + menu.leftPadding + menu.rightPadding);
            menu.longItem.text = "Short";
            compare(menu.implicitWidth, 200);
            const shortMenu = createTemporaryObject(shortMenuComponent, root);
            compare(shortMenu.implicitWidth, 200);
        }
    }
}
