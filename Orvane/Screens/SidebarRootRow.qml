import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Lumora
import Orvane.Screens

// One folder of the list: the switch, the shortened path with its status, "Grant" while the
// folder is blocked, and the remove button. Everything shown comes from the folder list's roles.
Item {
    id: row

    required property int index
    required property string path
    required property string displayPath
    required property bool isSwitchOn
    required property bool isLocked
    required property bool canToggle
    required property bool isPathDimmed
    required property bool isPathStruck
    required property string statusText
    required property bool isStatusAlert
    required property bool showsGrant
    required property string switchAccessibleName
    required property string removeAccessibleName
    readonly property bool isHovered: pointer.hovered
    // The keyboard on one of the row's controls lights the row as the pointer does.
    readonly property bool hasFocusInside: toggle.activeFocus || grant.activeFocus || remove.activeFocus
    // One of them shows the focus ring: the keyboard brought the focus there.
    readonly property bool hasVisualFocusInside: toggle.visualFocus || grant.visualFocus || remove.visualFocus
    property real hoverLevel: isHovered || hasFocusInside ? 1 : 0

    signal toggled
    signal grantRequested
    signal removeRequested
    // Tab went past the row's last control (`forward`) or Shift+Tab past its first: the list
    // gives the focus to the row beside it, which it may have to build first.
    signal tabbedPast(bool forward)

    implicitWidth: content.implicitWidth + 24
    implicitHeight: content.implicitHeight + 16

    Behavior on hoverLevel {
        LumoraAnimation {
            ease: Lumora.easeFast
        }
    }

    HoverHandler {
        id: pointer
    }

    FocusGuard {
        onReached: row.tabbedPast(false)
    }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Lumora.mix(Lumora.at(Lumora.deep, 0.28), Lumora.at(Lumora.lift, 0.3), row.hoverLevel)
    }

    RowLayout {
        id: content

        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 8

        // A check box to assistive technology; the model, not the click, decides its state.
        CheckBox {
            id: toggle

            objectName: "rootSwitch"
            enabled: row.canToggle
            checked: row.isSwitchOn
            nextCheckState: function () {
                return checkState;
            }
            padding: 0
            implicitWidth: box.implicitWidth
            implicitHeight: box.implicitHeight
            Accessible.name: row.switchAccessibleName
            // Why the folder is not read, where it is not.
            Accessible.description: row.statusText
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: row.toggled()

            indicator: null
            contentItem: LumoraCheckbox {
                id: box

                isOn: row.isSwitchOn
                isLocked: row.isLocked
                size: 13
                cornerRadius: 4
                offBorder: Lumora.at(Lumora.ink4, 0.7)

                LumoraFocusRing {
                    radius: 4
                    isShown: toggle.visualFocus
                }
            }
            background: null
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            spacing: 1

            Text {
                id: pathLabel

                readonly property string toolTipText: row.path

                objectName: "rootPath"
                Layout.fillWidth: true
                Accessible.role: Accessible.StaticText
                Accessible.name: row.displayPath
                text: row.displayPath
                font.family: Lumora.bodyFamily
                font.pixelSize: 13
                font.strikeout: row.isPathStruck
                color: row.isPathDimmed ? Lumora.ink4 : Lumora.ink2
                elide: Text.ElideMiddle
                maximumLineCount: 1

                Behavior on color {
                    LumoraAnimation {
                        ease: Lumora.easeFast
                    }
                }

                HoverHandler {
                    id: pathPointer
                }
                ToolTip.visible: pathPointer.hovered
                ToolTip.text: toolTipText
                ToolTip.delay: 500
            }
            Text {
                objectName: "rootStatus"
                visible: text !== ""
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                text: row.statusText
                font: Lumora.font(Lumora.bodyFamily, 9.5)
                color: row.isStatusAlert ? Lumora.live : Lumora.ink4
            }
        }

        // The flexible space's least width.
        Item {
            implicitWidth: 4
        }

        LumoraPillButton {
            id: grant

            objectName: "rootGrant"
            visible: row.showsGrant
            text: "Grant"
            kind: LumoraPillButton.Outline
            compact: true
            ToolTip.visible: hovered
            ToolTip.text: "Choose this folder in the panel to let Orvane read it"
            ToolTip.delay: 500
            onClicked: row.grantRequested()
        }

        LumoraPlainButton {
            id: remove

            objectName: "rootRemove"
            implicitWidth: 16
            implicitHeight: 16
            Accessible.name: row.removeAccessibleName
            ToolTip.visible: hovered
            ToolTip.text: "Remove from the list"
            ToolTip.delay: 500
            onClicked: row.removeRequested()

            // A bold minus as the symbol font would draw it at 9 points.
            contentItem: Item {
                Rectangle {
                    anchors.centerIn: parent
                    width: 8
                    height: 2
                    radius: 1
                    color: Lumora.mix(Lumora.ink4, Lumora.live, row.hoverLevel)
                    opacity: 0.35 + 0.65 * row.hoverLevel
                }
            }
        }
    }

    FocusGuard {
        onReached: row.tabbedPast(true)
    }
}
