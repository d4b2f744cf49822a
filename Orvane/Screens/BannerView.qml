import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora
import Orvane.Screens

// The model's message above the main pane, with its action and a dismiss button.
Item {
    id: banner

    property Item backdrop: null
    readonly property color kindColor: AppModel.banner.isWarning ? Lumora.live
                                     : AppModel.banner.isSuccess ? Lumora.mint
                                     : Lumora.lav
    readonly property string kindSymbol: AppModel.banner.isWarning ? "exclamationmark.triangle.fill"
                                       : AppModel.banner.isSuccess ? "checkmark.circle.fill"
                                       : "info.circle.fill"

    implicitHeight: row.implicitHeight + 48
    // Read as one alert: the title, then the message; its buttons are its children.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: AppModel.banner.title
    Accessible.description: AppModel.banner.message

    LumoraGlass {
        anchors.fill: parent
        tint: Lumora.at(banner.kindColor, 0.2)
        cornerRadius: 28
        backdrop: banner.backdrop
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        // On the title's first line.
        LumoraSymbol {
            objectName: "bannerSymbol"
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 2
            name: banner.kindSymbol
            color: banner.kindColor
            size: 15
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 4

            Text {
                objectName: "bannerTitle"
                Layout.fillWidth: true
                text: AppModel.banner.title
                color: Lumora.ink
                font.family: Lumora.mediumFamily
                font.pixelSize: 15
                wrapMode: Text.WordWrap
            }
            Text {
                objectName: "bannerMessage"
                Layout.fillWidth: true
                visible: AppModel.banner.message.length > 0
                text: AppModel.banner.message
                color: Lumora.ink3
                font.family: Lumora.bodyFamily
                font.pixelSize: 13
                wrapMode: Text.WordWrap
            }
        }
        Item {
            Layout.minimumWidth: 12
        }
        LumoraPillButton {
            objectName: "bannerAction"
            Layout.alignment: Qt.AlignTop
            visible: AppModel.banner.hasAction
            text: AppModel.banner.actionTitle
            kind: LumoraPillButton.Outline
            compact: true
            onClicked: AppModel.banner.runAction()
        }
        LumoraPlainButton {
            objectName: "bannerDismiss"
            Layout.alignment: Qt.AlignTop
            Accessible.name: "Dismiss this message"
            onClicked: AppModel.banner.dismiss()
            contentItem: LumoraSymbol {
                name: "xmark"
                color: Lumora.ink4
                size: 11
            }
        }
    }
}
