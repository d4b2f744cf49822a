import QtQuick
import QtQuick.Templates as T
import Lumora

// A small upper-case label on a filled capsule. Assistive technology reads the text as written,
// with the chip's Accessible.description.
T.Control {
    id: chip

    required property string text
    required property color fill
    required property color textColor
    required property real size
    readonly property string displayText: Lumora.upperCased(text)

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: 7
    rightPadding: 7
    topPadding: 2
    bottomPadding: 2
    // The text below is what is read; the capsule is only a frame.
    Accessible.ignored: true

    contentItem: Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: chip.text
        Accessible.description: chip.Accessible.description
        text: chip.displayText
        font: Lumora.font(Lumora.labelFamily, chip.size, 0.24 * chip.size)
        color: chip.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        radius: height / 2
        color: chip.fill
    }
}
