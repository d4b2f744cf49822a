import QtQuick
import QtQuick.Window
import Lumora
import Orvane.Screens

// The About window: fixed at the About view's size, which follows its content. Ctrl+W or
// Escape closes it while it has the focus.
Window {
    id: about

    function bringForward() {
        // The information is read anew each time the window is shown.
        AppInfo.refresh();
        if (!visible) {
            x = Screen.virtualX + (Screen.width - width) / 2;
            y = Screen.virtualY + (Screen.height - height) / 2;
        }
        show();
        raise();
        requestActivate();
    }

    objectName: "about"
    title: "About Orvane"
    width: view.implicitWidth
    height: view.implicitHeight
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    color: Lumora.void

    AboutView {
        id: view

        anchors.fill: parent
    }

    Shortcut {
        objectName: "closeAboutShortcut"
        sequences: ["Ctrl+W", "Escape"]
        onActivated: about.close()
    }
}
