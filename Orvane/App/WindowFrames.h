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
/// (shaders are compiled on the way), follows in frames that hold nothing back. Scans are not
/// held for it: the drawing compiles on the render thread alone and the scan needs no GL, so the
/// two run side by side, and a scan done first is shown in that very first drawing. A window
/// that is never drawn keeps its content hidden for 3 s at most. Call before the window is
/// first exposed.
void drawContentAfterBareFrame(QQuickWindow* window);

} // namespace orvane::WindowFrames
