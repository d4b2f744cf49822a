#pragma once

// Whether the window has a display to open on, found before Qt starts: Qt's own answer to a
// missing display is to abort the process.
namespace orvane::DisplayCheck {

enum class WindowSystem {
  x11,     ///< the X display in DISPLAY accepts a connection
  wayland, ///< no usable X display, but the Wayland compositor in WAYLAND_DISPLAY answers
  other,   ///< QT_QPA_PLATFORM names a platform without a display (offscreen, vnc, …)
  none,    ///< nothing the window could be shown on
};

/// Looks at QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY and tries to reach each display they
/// name. With QT_QPA_PLATFORM set, only the window systems it names count.
WindowSystem find();

/// Makes Qt use `system` when nothing chose a platform for it: X11 wherever an X server
/// answers (XWayland included, as Qt itself does on GNOME), Wayland only without one, so that
/// Qt never tries a display that is not there. Leaves a QT_QPA_PLATFORM of the user's alone.
void use(WindowSystem system);

} // namespace orvane::DisplayCheck
