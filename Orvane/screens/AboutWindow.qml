import QtQuick
import QtQuick.Window
import Lumora

// The About window: one fixed-size window, opened by the About command.
Window {
    id: about

    function bringForward() {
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
    width: 560
    height: 420
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    color: Lumora.void

    LumoraBackground {
        anchors.fill: parent
    }
    Text {
        anchors.centerIn: parent
        text: "ORVANE"
        color: Lumora.ink
        font.family: Lumora.displayFamily
        font.pixelSize: 54
        font.letterSpacing: -0.8
    }
}
