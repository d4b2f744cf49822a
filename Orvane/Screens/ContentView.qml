import QtQuick
import QtQuick.Layouts
import Lumora
import Orvane.Screens

// The main window's content: the backdrop, the sidebar's column and the detail column with the
// banner above the screen the model's state asks for.
Item {
    id: content

    // How far the window reaches above this view (its menu bar): the backdrop reaches up there
    // too, so that it fills the window to every edge and the menu bar is drawn over it.
    property real reachAbove: 0

    LumoraBackground {
        id: windowBackdrop

        y: -content.reachAbove
        width: content.width
        height: content.height + content.reachAbove
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.bottomMargin: 24
        anchors.topMargin: 8
        spacing: 24

        Sidebar {
            objectName: "sidebarColumn"
            Layout.preferredWidth: 316
            Layout.fillHeight: true
            backdrop: windowBackdrop
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: AppModel.banner.isShown ? 12 : 0

            Behavior on spacing {
                LumoraAnimation {
                    ease: Lumora.easeMid
                }
            }

            Item {
                id: bannerSlot

                // How far the banner is in, from 0 to 1. Only its coming and going animates: a
                // message that wraps anew once its width is known takes its height at once, so
                // no frame, and no still picture, cuts its lower edge off.
                property real shown: AppModel.banner.isShown ? 1 : 0

                Layout.fillWidth: true
                Layout.preferredHeight: banner.implicitHeight * shown
                clip: true

                Behavior on shown {
                    LumoraAnimation {
                        ease: Lumora.easeMid
                    }
                }

                BannerView {
                    id: banner

                    width: parent.width
                    backdrop: windowBackdrop
                    // Gone, not only faded: its buttons leave the Tab order and the screen reader's view.
                    visible: opacity > 0
                    y: AppModel.banner.isShown ? 0 : -implicitHeight
                    opacity: AppModel.banner.isShown ? 1 : 0

                    Behavior on y {
                        LumoraAnimation {
                            ease: Lumora.easeMid
                        }
                    }
                    Behavior on opacity {
                        LumoraAnimation {
                            ease: Lumora.easeMid
                        }
                    }
                }
            }

            // The model decides which screen shows; the one leaving fades out.
            Item {
                id: screen

                objectName: "mainScreen"
                Layout.fillWidth: true
                Layout.fillHeight: true

                component Screen: Loader {
                    required property int pane

                    anchors.fill: parent
                    active: opacity > 0 || AppModel.pane === pane
                    opacity: AppModel.pane === pane ? 1 : 0

                    Behavior on opacity {
                        LumoraAnimation {
                            ease: Lumora.easeMid
                        }
                    }
                }

                Screen {
                    pane: AppModel.Idle
                    sourceComponent: IdleView {}
                }
                Screen {
                    pane: AppModel.Scanning
                    sourceComponent: ScanningView {}
                }
                Screen {
                    pane: AppModel.Results
                    sourceComponent: ResultsView {
                        backdrop: windowBackdrop
                    }
                }
            }
        }
    }
}
