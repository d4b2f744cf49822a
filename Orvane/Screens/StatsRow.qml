import QtQuick
import QtQuick.Layouts
import Lumora

// The four counters of the results screen, each on its own glass cell; changed digits roll.
LumoraGlassGroup {
    id: stats

    required property int lost
    required property int covered
    required property int unreadable
    // The same counts as the model writes them, with digit grouping.
    required property string lostText
    required property string coveredText
    required property string fineText
    required property string unreadableText
    // The window's backdrop, which the cells' glass shows through.
    property Item backdrop: null

    spacing: 12
    implicitHeight: cells.implicitHeight

    // A number whose changed digits roll upward into place instead of cross-fading.
    component RollingNumber: Row {
        id: number

        required property string text
        required property color color
        readonly property int places: 16

        // Read as the whole number; the rolling digits are only its picture.
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        readonly property font font: Lumora.font(Lumora.displayFamily, 28)

        // The character shown in `place`, counted from the right; "" left of the number.
        function characterAt(place) {
            const position = place - (places - text.length);
            return position >= 0 ? text.charAt(position) : "";
        }

        Repeater {
            model: number.places

            Item {
                id: place

                required property int index
                readonly property string character: number.characterAt(index)
                readonly property int digit: "0123456789".indexOf(character)

                visible: character !== ""
                width: glyph.implicitWidth
                height: glyph.implicitHeight
                clip: true

                Text {
                    id: glyph

                    opacity: place.digit < 0 ? 1 : 0
                    text: place.character
                    font: number.font
                    color: number.color
                }
                Column {
                    width: parent.width
                    visible: place.digit >= 0
                    y: -Math.max(place.digit, 0) * place.height

                    Behavior on y {
                        enabled: !Lumora.reduceMotion

                        LumoraAnimation {
                            ease: Lumora.easeMid
                        }
                    }

                    Repeater {
                        model: 10

                        Text {
                            required property int index

                            width: parent.width
                            height: place.height
                            horizontalAlignment: Text.AlignHCenter
                            text: index
                            font: number.font
                            color: number.color
                        }
                    }
                }
            }
        }
    }

    component Cell: LumoraGlass {
        id: cell

        required property string caption
        required property string number
        required property color tone

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.preferredHeight: column.implicitHeight + 48
        tint: Lumora.at(Lumora.peri, 0.14)
        cornerRadius: 28

        Column {
            id: column

            anchors.centerIn: parent
            spacing: 4

            RollingNumber {
                objectName: "counterNumber"
                anchors.horizontalCenter: parent.horizontalCenter
                text: cell.number
                color: cell.tone
            }
            LumoraLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                text: cell.caption
                size: 9
                color: Lumora.ink4
            }
        }
    }

    RowLayout {
        id: cells

        width: stats.width
        spacing: 12

        Cell {
            objectName: "lostCounter"
            backdrop: stats.backdrop
            caption: "Lost"
            number: stats.lostText
            tone: stats.lost >= 1 ? Lumora.live : Lumora.mintSoft
        }
        Cell {
            objectName: "coveredCounter"
            backdrop: stats.backdrop
            caption: "Native elsewhere"
            number: stats.coveredText
            tone: stats.covered >= 1 ? Lumora.lavSoft : Lumora.ink4
        }
        Cell {
            objectName: "fineCounter"
            backdrop: stats.backdrop
            caption: "Fine"
            number: stats.fineText
            tone: Lumora.mintSoft
        }
        Cell {
            objectName: "unreadableCounter"
            backdrop: stats.backdrop
            caption: "Unreadable"
            number: stats.unreadableText
            tone: stats.unreadable >= 1 ? Lumora.ink2 : Lumora.ink4
        }
    }
}
