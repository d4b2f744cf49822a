import QtQuick

// A stop in the Tab chain that never keeps the focus: reaching it tells its owner that Tab or
// Shift+Tab crossed this edge, and the owner sends the focus on. Qt Quick's chain follows the
// order of an item's children; a list view builds and reuses its rows in any order, so its
// parts are fenced with guards and the list hands the focus on by index.
Item {
    id: guard

    // Tells a guard from the controls around it.
    readonly property bool isFocusGuard: true

    signal reached

    activeFocusOnTab: true
    Accessible.ignored: true
    onActiveFocusChanged: {
        if (activeFocus)
            reached();
    }
}
