import QtQuick
import Lumora

// A container for several glass panels. Panels closer than `spacing` would merge into one
// shape on a platform glass material; here each panel draws on its own, so the group has no
// look of its own and only holds its children.
Item {
    id: group

    required property real spacing

    implicitWidth: childrenRect.x + childrenRect.width
    implicitHeight: childrenRect.y + childrenRect.height
}
