import QtQuick
import QtQuick.Templates as T
import Lumora

// A spaced upper-case caption without background. Assistive technology reads the text as
// written, not spelled out in capitals.
T.Control {
    id: label

    required property string text
    required property real size
    required property color color
    // How assistive technology names the caption: a plain text, or Accessible.Heading for the
    // title of a section.
    property int accessibleRole: Accessible.StaticText
    readonly property string displayText: Lumora.upperCased(text)

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 0
    // The text below is what is read; the control around it is only a frame.
    Accessible.ignored: true

    contentItem: Text {
        Accessible.role: label.accessibleRole
        Accessible.name: label.text
        text: label.displayText
        font: Lumora.font(Lumora.labelFamily, label.size, 0.36 * label.size)
        color: label.color
        verticalAlignment: Text.AlignVCenter
    }
}
