import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Lumora
import Orvane.Screens

// The main window: the content view, the menu commands, and the About window it opens. The
// application loads the folder list and starts the first scan once the window is there, and
// ends when the window asks to quit.
ApplicationWindow {
    id: window

    width: 1320
    height: 860
    minimumWidth: 1120
    minimumHeight: 700
    visible: true
    title: "Orvane"
    color: Lumora.void
    // Dark everywhere, with mint as the accent of the stock controls (the menus).
    palette.window: Lumora.ground
    palette.base: Lumora.ground
    palette.button: Lumora.ground
    palette.light: Lumora.deep
    palette.midlight: Lumora.lift
    palette.mid: Lumora.hair2
    palette.dark: Lumora.void
    palette.windowText: Lumora.ink2
    palette.text: Lumora.ink2
    palette.buttonText: Lumora.ink2
    palette.brightText: Lumora.ink
    palette.highlight: Lumora.mint
    palette.highlightedText: Lumora.ground

    // Quit was chosen: the application ends, whichever windows are open.
    signal quitRequested

    // The keyboard starts here, with or without a window manager to hand it over.
    Component.onCompleted: requestActivate()

    // Drawn over the backdrop in the kit's type and colours, with no strip of its own, its menus
    // the kit's; the content's margins count from its lower edge.
    menuBar: MenuBar {
        objectName: "menuBar"
        leftPadding: 12
        rightPadding: 12
        topPadding: 4
        bottomPadding: 0
        background: Item {}
        delegate: MenuBarItem {
            id: menuTitle

            leftPadding: 10
            rightPadding: 10
            topPadding: 5
            bottomPadding: 5
            contentItem: Text {
                text: menuTitle.text
                font: Lumora.font(Lumora.mediumFamily, 13)
                color: menuTitle.highlighted ? Lumora.ink : Lumora.ink2
                verticalAlignment: Text.AlignVCenter
                renderType: Text.QtRendering
            }
            background: Rectangle {
                radius: height / 2
                color: menuTitle.highlighted ? Lumora.hair2 : "transparent"
            }
        }

        LumoraMenu {
            title: "Orvane"

            LumoraMenuItem {
                objectName: "aboutCommand"
                text: "About Orvane"
                onTriggered: about.bringForward()
            }
            LumoraMenuSeparator {}
            LumoraMenuItem {
                objectName: "quitCommand"
                action: Action {
                    text: "Quit"
                    shortcut: "Ctrl+Q"
                    onTriggered: window.quitRequested()
                }
            }
        }
        LumoraMenu {
            title: "File"

            LumoraMenuItem {
                objectName: "addFolderCommand"
                action: Action {
                    text: "Add Folder\u2026"
                    shortcut: "Ctrl+O"
                    onTriggered: AppModel.folders.addRoot()
                }
            }
        }
        LumoraMenu {
            title: "View"

            LumoraMenuItem {
                objectName: "rescanCommand"
                action: Action {
                    text: AppModel.scan.isScanning ? "Stop Scan" : "Rescan"
                    shortcut: "Ctrl+R"
                    onTriggered: AppModel.scan.startOrStopScan()
                }
            }
            LumoraMenuItem {
                objectName: "copyListCommand"
                action: Action {
                    text: "Copy List"
                    shortcut: "Ctrl+Shift+C"
                    enabled: AppModel.results.hasPlugins
                    onTriggered: AppModel.copyList()
                }
            }
            LumoraMenuItem {
                objectName: "exportCommand"
                action: Action {
                    text: "Export CSV\u2026"
                    shortcut: "Ctrl+E"
                    enabled: AppModel.results.hasPlugins
                    onTriggered: AppModel.exportCSV()
                }
            }
            LumoraMenuSeparator {}
            // For this run, over what the desktop says: not every desktop has these settings.
            LumoraMenuItem {
                objectName: "reduceMotionCommand"
                action: Action {
                    text: "Reduce Motion"
                    checkable: true
                    checked: Lumora.reduceMotion
                    onTriggered: Lumora.chooseReduceMotion(checked)
                }
            }
            LumoraMenuItem {
                objectName: "reduceTransparencyCommand"
                action: Action {
                    text: "Reduce Transparency"
                    checkable: true
                    checked: Lumora.reduceTransparency
                    onTriggered: Lumora.chooseReduceTransparency(checked)
                }
            }
        }
        LumoraMenu {
            title: "Help"

            LumoraMenuItem {
                objectName: "helpCommand"
                action: Action {
                    text: "Orvane Help"
                    shortcut: "F1"
                    onTriggered: AppLinks.openSite()
                }
            }
            LumoraMenuItem {
                objectName: "rosettaCommand"
                text: "Apple on Rosetta and macOS 27"
                onTriggered: AppLinks.openApplePost()
            }
            LumoraMenuItem {
                objectName: "artistCommand"
                text: AppLinks.artistText
                onTriggered: AppLinks.openArtist()
            }
        }
    }

    ContentView {
        anchors.fill: parent
        reachAbove: window.menuBar ? window.menuBar.height : 0
    }

    AboutWindow {
        id: about
    }
}
