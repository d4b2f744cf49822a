import QtQuick
import QtQuick.Templates as T
import Lumora

// A spaced upper-case caption without background.
T.Control {
    id: label

    required property string text
    required property real size
    required property color color
    readonly property string displayText: Lumora.upperCased(text)

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 0

    contentItem: Text {
        text: label.displayText
        font: Lumora.font(Lumora.labelFamily, label.size, 0.36 * label.size)
        color: label.color
        verticalAlignment: Text.AlignVCenter
    }
}
