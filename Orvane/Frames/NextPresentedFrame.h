#pragma once

#include <functional>
#include <string>

class QQuickWindow;

// The first frame of a window that is synchronised after a given moment, once it is on screen:
// the first frame that shows what the window holds at that moment. A frame already past its
// synchronisation was built from the window as it was before.
namespace orvane::NextPresentedFrame {

/// Runs `onRenderThread` on the render thread (or on the GUI thread with a loop that draws
/// there) once the first frame of `window` synchronised after this call has been swapped to the
/// screen, and asks the window for that frame. Nothing runs if the window goes first. GUI
/// thread only.
void whenPresented(QQuickWindow* window, std::function<void()> onRenderThread);

/// With the trace on, writes the trace line `label` when that frame is on screen. Does nothing
/// with the trace off or without a window.
void mark(QQuickWindow* window, std::string label);

} // namespace orvane::NextPresentedFrame
