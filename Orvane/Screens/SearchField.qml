import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Lumora
import Orvane.Screens

// The capsule that filters the list by name or vendor; every edit goes straight to the model.
// Ctrl+F puts the keyboard focus in it, and Escape there clears it.
Item {
    id: field

    implicitWidth: 230
    implicitHeight: row.implicitHeight + 14

    component MagnifierGlyph: Item {
        implicitWidth: 11
        implicitHeight: 11

        Rectangle {
            width: 8
            height: 8
            radius: 4
            color: Lumora.at(Lumora.ink4, 0)
            border.width: 1.4
            border.color: Lumora.ink4
        }
        Rectangle {
            x: 6
            y: 7.6
            width: 5
            height: 1.5
            radius: 0.75
            rotation: 45
            color: Lumora.ink4
        }
    }

    component ClearGlyph: Item {
        implicitWidth: 11
        implicitHeight: 11

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Lumora.ink4
        }
        Repeater {
            model: [45, -45]

            Rectangle {
                required property int modelData

                anchors.centerIn: parent
                width: 5.5
                height: 1.3
                radius: 0.65
                rotation: modelData
                color: Lumora.ground
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Lumora.at(Lumora.deep, 0.45)
        border.width: 1
        border.color: Lumora.hair2

        LumoraFocusRing {
            radius: parent.radius
            isShown: input.activeFocus
        }
    }

    Shortcut {
        objectName: "findShortcut"
        sequence: "Ctrl+F"
        enabled: field.visible
        onActivated: input.forceActiveFocus(Qt.ShortcutFocusReason)
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 7
        anchors.bottomMargin: 7
        spacing: 8

        MagnifierGlyph {
            Layout.alignment: Qt.AlignVCenter
        }
        TextField {
            id: input

            objectName: "searchInput"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            padding: 0
            background: null
            placeholderText: "Filter by name or vendor"
            placeholderTextColor: Lumora.ink4
            color: Lumora.ink
            selectionColor: Lumora.at(Lumora.mint, 0.4)
            selectedTextColor: Lumora.ink
            font: Lumora.font(Lumora.bodyFamily, 13)
            text: AppModel.results.searchText
            Accessible.name: placeholderText
            Keys.onEscapePressed: event => {
                event.accepted = text.length > 0;
                AppModel.results.searchText = "";
            }
            onTextEdited: AppModel.results.searchText = text
        }
        LumoraPlainButton {
            objectName: "clearSearch"
            Layout.alignment: Qt.AlignVCenter
            visible: AppModel.results.searchText.length > 0
            focusRadius: width / 2
            Accessible.name: "Clear the filter"
            contentItem: ClearGlyph {}
            // The button goes with the text; the focus goes back to the field.
            onClicked: {
                AppModel.results.searchText = "";
                input.forceActiveFocus(Qt.OtherFocusReason);
            }
        }
    }
}
