#pragma once

class QQuickWindow;

namespace orvane {
class ScanCycle;
}

// How the app's windows meet their frames: paced by their render threads, resting while a scan
// runs, and the main window's first frame drawn bare.
namespace orvane::WindowFrames {

/// Paces every Qt Quick window that exists now (FramePacer), with rests while `scan` runs.
void paceEveryWindow(ScanCycle& scan);

/// Qt Quick holds the GUI thread until a window's first frame is drawn, so the first frame of
/// `window` is the bare window, drawn at once; its content, whose first drawing may take long
/// (shaders are compiled on the way), follows in frames that hold nothing back. Scans started
/// meanwhile wait for their threads until that first drawing of the content is on screen: the
/// results cannot be shown before it anyway, and the two would only share the cores and make
/// the outcome wait. A window that is never drawn keeps neither back for more than 3 s.
/// Call before the window is first exposed; `scan` must outlive the window.
void drawContentAfterBareFrame(QQuickWindow* window, ScanCycle& scan);

} // namespace orvane::WindowFrames
