import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora
import Orvane.Screens

// One plugin of the results list. Everything comes from the row's roles; only the hover flag
// is the row's own. In the list, the current row holds the keyboard focus: Enter, Return or
// Space opens the plugin's folder in the file manager, and the Menu key or Shift+F10 opens its
// menu. A screen reader hears it as one list item.
Item {
    id: row

    required property string name
    required property string formatLabel
    required property string verdict
    required property string verdictLabel
    required property string verdictExplanation
    required property bool isAffected
    required property string archs
    required property string metaLead
    required property string metaVerdictNote
    required property string metaProblem
    required property string metaLine
    required property bool isCovered
    required property string path
    required property string bundleName
    required property string accessibleName
    required property string accessibleDescription
    readonly property bool hovering: pointer.hovered
    // What the pointer over the row shows, the keyboard focus on it shows too.
    readonly property bool isHighlighted: hovering || activeFocus
    readonly property color noteColor: isCovered ? Lumora.mintSoft : Lumora.at(Lumora.live, 0.85)
    // The meta line's pieces in their colours, as one line of styled text.
    readonly property string metaMarkup: Lumora.styledRun(metaLead, Lumora.ink3) + Lumora.styledRun(metaVerdictNote, noteColor)
                                         + Lumora.styledRun(metaProblem, Lumora.ink3)

    // Opens the row's menu where the pointer is, or at `position` in the row when given (from
    // the keyboard, under the plugin's name).
    function openContextMenu(position) {
        const fromKeyboard = position !== undefined;
        const menu = contextMenu.createObject(row, { targetPath: row.path, returnsFocus: fromKeyboard });
        if (fromKeyboard)
            menu.popup(position.x, position.y);
        else
            menu.popup();
        return menu;
    }

    function reveal() {
        AppModel.revealPath(row.path);
    }

    implicitWidth: content.implicitWidth + 48
    implicitHeight: content.implicitHeight + 32
    // The focus can only leave a row that has it, so the row stays a Tab stop until it has gone.
    activeFocusOnTab: ListView.isCurrentItem || activeFocus
    focus: ListView.isCurrentItem
    Accessible.role: Accessible.ListItem
    Accessible.name: accessibleName
    Accessible.description: accessibleDescription
    Accessible.focusable: true
    Accessible.selected: ListView.isCurrentItem
    Accessible.onPressAction: reveal()
    Keys.onReturnPressed: reveal()
    Keys.onEnterPressed: reveal()
    Keys.onSpacePressed: reveal()
    Keys.onPressed: event => {
        const isMenuKey = event.key === Qt.Key_Menu
                        || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier));
        if (!isMenuKey)
            return;
        openContextMenu(Qt.point(lines.x + content.x, row.height - 8));
        event.accepted = true;
    }

    // A generic bundle: a folder with a plug-in plate, drawn in the kit's colours.
    component BundleIcon: Item {
        implicitWidth: 26
        implicitHeight: 26

        Rectangle {
            x: 2
            y: 3
            width: 10
            height: 5
            radius: 1.5
            color: Lumora.lav
        }
        Rectangle {
            x: 1
            y: 5.5
            width: 24
            height: 18
            radius: 3
            gradient: Gradient {
                GradientStop { position: 0; color: Lumora.lavSoft }
                GradientStop { position: 1; color: Lumora.peri }
            }
        }
        Rectangle {
            x: 8
            y: 11
            width: 10
            height: 7
            radius: 1.5
            color: Lumora.at(Lumora.ground, 0.55)
        }
    }

    // An arrow leaving a square.
    component RevealGlyph: Item {
        implicitWidth: 12
        implicitHeight: 12

        Rectangle {
            anchors.fill: parent
            radius: 2.5
            color: Lumora.at(Lumora.mint, 0)
            border.width: 1.2
            border.color: Lumora.mint
        }
        Text {
            anchors.centerIn: parent
            text: "\u2197"
            color: Lumora.mint
            font.pixelSize: 10
            font.bold: true
        }
    }

    Component {
        id: contextMenu

        LumoraMenu {
            id: menu

            property string targetPath
            // Opened from the keyboard: the focus comes back to the row when it closes.
            property bool returnsFocus: false

            objectName: "rowContextMenu"
            onClosed: {
                if (returnsFocus)
                    row.forceActiveFocus(Qt.PopupFocusReason);
                destroy();
            }

            LumoraMenuItem {
                objectName: "revealCommand"
                text: "Open Containing Folder"
                onTriggered: AppModel.revealPath(menu.targetPath)
            }
            LumoraMenuItem {
                objectName: "copyPathCommand"
                text: "Copy path"
                onTriggered: AppModel.copyPath(menu.targetPath)
            }
        }
    }

    HoverHandler {
        id: pointer
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: row.openContextMenu()
    }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: row.isHighlighted ? Lumora.at(Lumora.lift, 0.22) : Lumora.at(Lumora.deep, 0.28)
        border.width: 1
        border.color: row.isHighlighted ? Lumora.at(Lumora.mint, 0.28) : Lumora.hair

        Behavior on color {
            LumoraAnimation {
                ease: Lumora.easeFast
            }
        }
        Behavior on border.color {
            LumoraAnimation {
                ease: Lumora.easeFast
            }
        }

        // Inside the row's edge: the list clips what lies outside it.
        LumoraFocusRing {
            radius: parent.radius
            gap: 0
            isShown: row.activeFocus
        }
    }

    RowLayout {
        id: content

        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.topMargin: 16
        anchors.bottomMargin: 16
        spacing: 16

        BundleIcon {
            Layout.alignment: Qt.AlignVCenter
        }
        ColumnLayout {
            id: lines

            // Takes what the fixed columns leave; long texts elide instead of widening the row.
            Layout.fillWidth: true
            Layout.preferredWidth: 0
            Layout.alignment: Qt.AlignVCenter
            spacing: 4

            RowLayout {
                spacing: 12

                Text {
                    objectName: "pluginName"
                    Layout.maximumWidth: lines.width - formatChip.implicitWidth - 12
                    text: row.name
                    color: Lumora.ink
                    font: Lumora.font(Lumora.mediumFamily, 15)
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                LumoraChip {
                    id: formatChip

                    objectName: "formatChip"
                    text: row.formatLabel
                    fill: Lumora.at(Lumora.lav, 0.14)
                    textColor: Lumora.lav
                    size: 8
                }
            }
            Text {
                id: metaText

                objectName: "metaLine"
                Accessible.name: row.metaLine
                Layout.fillWidth: true
                text: row.metaMarkup
                textFormat: Text.StyledText
                // The ellipsis of a cut line takes the text's own colour, not a piece's: give it
                // the colour of the piece where the cut falls.
                color: {
                    const room = width - metaMetrics.advanceWidth("\u2026");
                    if (metaMetrics.advanceWidth(row.metaLead) > room)
                        return Lumora.ink3;
                    if (metaMetrics.advanceWidth(row.metaLead + row.metaVerdictNote) > room)
                        return row.noteColor;
                    return Lumora.ink3;
                }
                font: Lumora.font(Lumora.bodyFamily, 11)
                maximumLineCount: 1
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                ToolTip.visible: metaPointer.hovered
                ToolTip.delay: 500
                ToolTip.text: row.path

                HoverHandler {
                    id: metaPointer
                }
                FontMetrics {
                    id: metaMetrics

                    font: metaText.font
                }
            }
        }
        Item {
            Layout.preferredWidth: 12
            Layout.minimumWidth: 12
        }
        AbstractButton {
            objectName: "revealButton"
            Layout.alignment: Qt.AlignVCenter
            visible: row.isHighlighted
            // Enter on the row does the same; the row keeps the focus.
            focusPolicy: Qt.NoFocus
            Accessible.name: "Open the folder containing " + row.bundleName
            ToolTip.visible: hovered
            ToolTip.delay: 500
            ToolTip.text: "Open Containing Folder"
            background: null
            contentItem: RevealGlyph {}
            onClicked: AppModel.revealPath(row.path)
        }
        Text {
            objectName: "archs"
            Layout.preferredWidth: 130
            Layout.alignment: Qt.AlignVCenter
            horizontalAlignment: Text.AlignRight
            text: row.archs
            color: Lumora.ink4
            font: Lumora.font(Lumora.labelFamily, 9, 1)
        }
        Item {
            Layout.preferredWidth: 110
            Layout.preferredHeight: verdictChip.implicitHeight
            Layout.alignment: Qt.AlignVCenter

            VerdictChip {
                id: verdictChip

                objectName: "verdictChip"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                verdict: row.verdict
                text: row.verdictLabel
                explanation: row.verdictExplanation
                isAffected: row.isAffected
            }
        }
    }
}
