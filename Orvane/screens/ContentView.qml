import QtQuick
import QtQuick.Layouts
import Lumora
import Orvane.Screens

// The main window's content: the backdrop, the sidebar's column and the detail column with the
// banner above the screen the model's state asks for.
Item {
    id: content

    LumoraBackground {
        id: windowBackdrop

        anchors.fill: parent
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
            spacing: AppModel.hasBanner ? 12 : 0

            Behavior on spacing {
                NumberAnimation {
                    duration: Lumora.easeMid.duration
                    easing: Lumora.easeMid.curve
                }
            }

            Item {
                id: bannerSlot

                Layout.fillWidth: true
                Layout.preferredHeight: AppModel.hasBanner ? banner.implicitHeight : 0
                clip: true

                Behavior on Layout.preferredHeight {
                    NumberAnimation {
                        duration: Lumora.easeMid.duration
                        easing: Lumora.easeMid.curve
                    }
                }

                BannerView {
                    id: banner

                    width: parent.width
                    backdrop: windowBackdrop
                    y: AppModel.hasBanner ? 0 : -implicitHeight
                    opacity: AppModel.hasBanner ? 1 : 0

                    Behavior on y {
                        NumberAnimation {
                            duration: Lumora.easeMid.duration
                            easing: Lumora.easeMid.curve
                        }
                    }
                    Behavior on opacity {
                        NumberAnimation {
                            duration: Lumora.easeMid.duration
                            easing: Lumora.easeMid.curve
                        }
                    }
                }
            }

            Item {
                id: screen

                readonly property string current: AppModel.isScanning ? "scanning" : AppModel.hasOutcome ? "results" : "idle"

                objectName: "mainScreen"
                Layout.fillWidth: true
                Layout.fillHeight: true

                component Screen: Loader {
                    required property string name

                    anchors.fill: parent
                    active: opacity > 0 || screen.current === name
                    opacity: screen.current === name ? 1 : 0

                    Behavior on opacity {
                        NumberAnimation {
                            duration: Lumora.easeMid.duration
                            easing: Lumora.easeMid.curve
                        }
                    }
                }

                Screen {
                    name: "idle"
                    sourceComponent: IdleView {}
                }
                Screen {
                    name: "scanning"
                    sourceComponent: ScanningView {}
                }
                Screen {
                    name: "results"
                    sourceComponent: ResultsView {
                        backdrop: windowBackdrop
                    }
                }
            }
        }
    }
}
