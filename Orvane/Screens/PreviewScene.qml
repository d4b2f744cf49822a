import QtQuick

// The design preview's picture: one view at its canvas size in points, drawn at
// `pixelsPerPoint`. The preview chooses the view and the sizes.
Item {
    id: scene

    required property url view
    required property size canvas
    required property int pixelsPerPoint

    width: canvas.width * pixelsPerPoint
    height: canvas.height * pixelsPerPoint

    Loader {
        width: scene.canvas.width
        height: scene.canvas.height
        scale: scene.pixelsPerPoint
        transformOrigin: Item.TopLeft
        source: scene.view
    }
}
