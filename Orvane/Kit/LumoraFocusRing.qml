import QtQuick
import Lumora

// Where the keyboard focus is, as the kit draws it: a mint ring just outside its parent with a
// dark line inside it, so that it shows on mint fills, on glass and on the backdrop alike. Put it
// in a control with `isShown` bound to the control's visual focus.
Item {
    id: ring

    // The corner radius of the parent's shape; the ring keeps its distance around it.
    property real radius: 0
    property bool isShown: false
    // How far outside the parent's edge the ring lies; 0 puts it on the edge, inside a parent
    // that clips.
    property real gap: 3

    anchors.fill: parent
    anchors.margins: -gap
    visible: isShown

    Rectangle {
        anchors.fill: parent
        radius: ring.radius + ring.gap
        color: "transparent"
        border.width: 2
        border.color: Lumora.mint
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: ring.radius + ring.gap - 2
        color: "transparent"
        border.width: 1
        border.color: Lumora.void
    }
}
