import QtQuick
import QtQuick.Layouts
import Lumora
import Orvane.Screens

// The About window's content: brand, what the program does, version and minimum system, the two
// links and the rights notice. AppInfo reads the values and decides every fallback.
Item {
    id: about

    implicitWidth: 460
    implicitHeight: stack.implicitHeight + 96

    // A link drawn as plain text; Tab reaches it and Space, Enter or Return follows it.
    component TextLink: Text {
        id: link

        signal activated

        font: Lumora.font(Lumora.bodyFamily, 13)
        activeFocusOnTab: true
        Accessible.role: Accessible.Link
        Accessible.name: text
        Accessible.focusable: true
        Accessible.onPressAction: activated()
        Keys.onSpacePressed: activated()
        Keys.onReturnPressed: activated()
        Keys.onEnterPressed: activated()

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: link.activated()
        }
        LumoraFocusRing {
            radius: 4
            isShown: link.activeFocus
        }
    }

    component Fact: ColumnLayout {
        id: fact

        required property string title
        required property string value
        property string chip: ""

        spacing: 2

        LumoraLabel {
            text: fact.title
            size: 9
            color: Lumora.ink4
        }
        RowLayout {
            spacing: 8

            Text {
                objectName: fact.objectName + "Value"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                text: fact.value
                font: Lumora.font(Lumora.mediumFamily, 13)
                color: Lumora.ink2
            }
            LumoraChip {
                objectName: fact.objectName + "Chip"
                visible: fact.chip !== ""
                text: fact.chip
                fill: Lumora.at(Lumora.lav, 0.2)
                textColor: Lumora.lav
                size: 8
            }
        }
    }

    LumoraBackground {
        anchors.fill: parent
    }

    // A positioner, not a layout: its height follows the wrapped description.
    Column {
        id: stack

        x: 48
        // In a canvas taller than the content (the preview's), the content sits in its middle.
        y: Math.max(48, (about.height - implicitHeight) / 2)
        width: parent.width - 96
        spacing: 24

        RowLayout {
            spacing: 24

            AppIcon {
                Layout.preferredWidth: 78
                Layout.preferredHeight: 78
                Accessible.ignored: true
            }
            ColumnLayout {
                spacing: 2

                Text {
                    objectName: "aboutMaker"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    text: AppInfo.makerName
                    font: Lumora.font(Lumora.displayFamily, 14)
                    color: Lumora.mint
                }
                Text {
                    Accessible.role: Accessible.Heading
                    Accessible.name: "Orvane"
                    text: "ORVANE"
                    font: Lumora.font(Lumora.displayFamily, 40, -0.5)
                    color: Lumora.ink
                }
                LumoraLabel {
                    Layout.topMargin: 2
                    text: "Plugin compatibility check"
                    size: 9
                    color: Lumora.ink4
                }
            }
        }

        Text {
            id: description

            objectName: "aboutDescription"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: stack.width
            text: "Reads the header of every VST2, VST3, Audio Unit, CLAP and AAX plugin on this Mac and lists the Intel-only ones, which run through Rosetta today and stop after macOS 27. Four kilobytes per plugin; nothing is changed."
            font: Lumora.font(Lumora.bodyFamily, 13)
            color: Lumora.ink3
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: metrics.height + 3

            FontMetrics {
                id: metrics

                font: description.font
            }
        }

        Rectangle {
            width: stack.width
            height: 1
            color: Lumora.hair
        }

        RowLayout {
            spacing: 48

            Fact {
                objectName: "version"
                Layout.alignment: Qt.AlignTop
                title: "Version"
                value: AppInfo.versionText
                chip: AppInfo.releaseChannel
            }
            Fact {
                objectName: "requires"
                Layout.alignment: Qt.AlignTop
                title: "Requires"
                value: AppInfo.requiredSystemText
            }
        }

        RowLayout {
            objectName: "aboutLinks"
            spacing: 12

            TextLink {
                objectName: "aboutSiteLink"
                text: AppInfo.siteText
                color: Lumora.mint
                onActivated: AppLinks.openSite()
            }
            Text {
                Accessible.ignored: true
                text: "\u00B7"
                font: Lumora.font(Lumora.bodyFamily, 13)
                color: Lumora.ink4
            }
            TextLink {
                objectName: "aboutArtistLink"
                text: AppInfo.artistText
                color: Lumora.lav
                onActivated: AppLinks.openArtist()
            }
        }

        Text {
            objectName: "aboutRights"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: stack.width
            visible: text !== ""
            text: AppInfo.rightsNotice
            font: Lumora.font(Lumora.bodyFamily, 9.5)
            color: Lumora.ink4
            wrapMode: Text.Wrap
        }
    }
}
