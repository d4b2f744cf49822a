import QtQuick
import Lumora

// A square tick box that only shows a state; the caller wraps it in a button. On wins over
// locked: a box that is both shows the tick.
Item {
    id: box

    required property bool isOn
    required property bool isLocked
    required property real size
    required property real cornerRadius
    required property color offBorder
    readonly property color fillColor: isOn ? Lumora.mint : isLocked ? Lumora.at(Lumora.mint, 0.14) : "transparent"
    readonly property color borderColor: isOn ? Lumora.mint : isLocked ? Lumora.at(Lumora.mint, 0.4) : offBorder
    // "checkmark", "lock" or "" for none.
    readonly property string glyph: isOn ? "checkmark" : isLocked ? "lock" : ""

    implicitWidth: size
    implicitHeight: size

    Rectangle {
        anchors.centerIn: parent
        width: box.size
        height: box.size
        radius: box.cornerRadius
        color: box.fillColor
        border.width: 1
        border.color: box.borderColor
    }

    // The symbols are drawn rather than taken from a font: no font here has a lock.
    Canvas {
        id: symbol

        readonly property string glyph: box.glyph
        readonly property color tone: box.glyph === "checkmark" ? Lumora.ground : Lumora.at(Lumora.mint, 0.75)

        // A bold tick about as large as a symbol glyph at `em` points.
        function drawCheckmark(context, em) {
            const left = (width - em) / 2;
            const top = (height - em) / 2;
            context.strokeStyle = tone;
            context.lineWidth = Math.max(1.5, 0.16 * em);
            context.lineCap = "round";
            context.lineJoin = "round";
            context.beginPath();
            context.moveTo(left + 0.1 * em, top + 0.54 * em);
            context.lineTo(left + 0.38 * em, top + 0.82 * em);
            context.lineTo(left + 0.9 * em, top + 0.2 * em);
            context.stroke();
        }

        // A filled padlock about as large as a semibold symbol glyph at `em` points.
        function drawLock(context, em) {
            const bodyWidth = 0.78 * em;
            const bodyHeight = 0.56 * em;
            const left = (width - bodyWidth) / 2;
            const top = (height - em) / 2;
            const bodyTop = top + em - bodyHeight;
            context.fillStyle = tone;
            context.strokeStyle = tone;
            context.beginPath();
            context.roundedRect(left, bodyTop, bodyWidth, bodyHeight, 0.12 * em, 0.12 * em);
            context.fill();
            const shackle = 0.25 * em;
            context.lineWidth = Math.max(1, 0.12 * em);
            context.beginPath();
            context.moveTo(width / 2 - shackle, bodyTop);
            context.lineTo(width / 2 - shackle, top + shackle + 0.06 * em);
            context.arc(width / 2, top + shackle + 0.06 * em, shackle, Math.PI, 0, false);
            context.lineTo(width / 2 + shackle, bodyTop);
            context.stroke();
        }

        anchors.centerIn: parent
        width: box.size
        height: box.size
        visible: glyph !== ""

        onGlyphChanged: requestPaint()
        onToneChanged: requestPaint()
        onPaint: {
            const context = getContext("2d");
            context.reset();
            if (glyph === "checkmark")
                drawCheckmark(context, 0.6 * box.size);
            else if (glyph === "lock")
                drawLock(context, 0.47 * box.size);
        }
    }
}
