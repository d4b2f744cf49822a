import QtQuick
import Lumora
import Orvane.Screens

// What the design preview draws for a screen name: the About view, the rows sheet, or the
// main window's content for any other name.
Item {
    id: canvas

    required property string screen

    Loader {
        anchors.fill: parent
        sourceComponent: canvas.screen === "about" ? aboutScreen : canvas.screen === "rows" ? rowsScreen : mainScreen
    }

    Component {
        id: mainScreen

        ContentView {}
    }
    Component {
        id: rowsScreen

        RowsSheet {}
    }
    Component {
        id: aboutScreen

        AboutView {}
    }
}
