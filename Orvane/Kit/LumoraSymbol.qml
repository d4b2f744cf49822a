import QtQuick
import Lumora

// One of the kit's filled symbols, `size` points square in `color`, in place of the platform's
// named symbols: "info.circle.fill", "exclamationmark.triangle.fill", "checkmark.circle.fill"
// (a filled shape with its mark cut out, so the surface shows through) and "xmark" (a stroked
// cross). Decorative: the control it sits in carries the name.
Canvas {
    id: symbol

    required property string name
    required property color color
    property real size: 15

    // The mark cut out of a filled shape, in units of the symbol's side.
    function cutOut(ctx, s) {
        ctx.globalCompositeOperation = "destination-out";
        ctx.fillStyle = Lumora.ink;
        ctx.strokeStyle = Lumora.ink;
        ctx.lineCap = "round";
        ctx.lineJoin = "round";
        if (name === "info.circle.fill") {
            ctx.beginPath();
            ctx.arc(0.5 * s, 0.29 * s, 0.075 * s, 0, 2 * Math.PI);
            ctx.fill();
            ctx.lineWidth = 0.13 * s;
            ctx.beginPath();
            ctx.moveTo(0.5 * s, 0.46 * s);
            ctx.lineTo(0.5 * s, 0.74 * s);
            ctx.stroke();
        } else if (name === "checkmark.circle.fill") {
            ctx.lineWidth = 0.11 * s;
            ctx.beginPath();
            ctx.moveTo(0.29 * s, 0.52 * s);
            ctx.lineTo(0.44 * s, 0.67 * s);
            ctx.lineTo(0.72 * s, 0.37 * s);
            ctx.stroke();
        } else if (name === "exclamationmark.triangle.fill") {
            ctx.lineWidth = 0.11 * s;
            ctx.beginPath();
            ctx.moveTo(0.5 * s, 0.38 * s);
            ctx.lineTo(0.5 * s, 0.6 * s);
            ctx.stroke();
            ctx.beginPath();
            ctx.arc(0.5 * s, 0.74 * s, 0.065 * s, 0, 2 * Math.PI);
            ctx.fill();
        }
    }

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true
    onNameChanged: requestPaint()
    onColorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d");
        ctx.reset();
        const s = Math.min(width, height);
        ctx.fillStyle = symbol.color;
        ctx.strokeStyle = symbol.color;
        ctx.lineCap = "round";
        ctx.lineJoin = "round";
        if (name === "xmark") {
            ctx.lineWidth = 0.14 * s;
            ctx.beginPath();
            ctx.moveTo(0.22 * s, 0.22 * s);
            ctx.lineTo(0.78 * s, 0.78 * s);
            ctx.moveTo(0.78 * s, 0.22 * s);
            ctx.lineTo(0.22 * s, 0.78 * s);
            ctx.stroke();
            return;
        }
        ctx.beginPath();
        if (name === "exclamationmark.triangle.fill") {
            // Rounded corners: the outline stroked with round joins around the fill.
            ctx.lineWidth = 0.12 * s;
            ctx.moveTo(0.5 * s, 0.1 * s);
            ctx.lineTo(0.93 * s, 0.87 * s);
            ctx.lineTo(0.07 * s, 0.87 * s);
            ctx.closePath();
            ctx.fill();
            ctx.stroke();
        } else {
            ctx.arc(0.5 * s, 0.5 * s, 0.5 * s, 0, 2 * Math.PI);
            ctx.fill();
        }
        cutOut(ctx, s);
    }
}
