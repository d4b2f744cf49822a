#pragma once

#include <string>

class QQuickWindow;

namespace orvane::PresentedFrameMark {

/// With the trace on, writes the trace line `label` when the first frame of `window` that is
/// synchronised after this call has been swapped to the screen: the first frame that shows
/// what the window holds now. Asks the window for that frame. Does nothing with the trace off
/// or without a window. GUI thread only.
void markNextPresented(QQuickWindow* window, std::string label);

} // namespace orvane::PresentedFrameMark
