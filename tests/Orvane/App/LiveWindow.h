#pragma once

#include "VirtualDisplay.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <sys/types.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane::testing {

/// How the app is started for a live-window test.
struct LiveAppOptions {
  /// Pixels per point (1 or 2), given to Qt as its scale factor.
  int scale = 1;
  /// The folders given on the command line.
  std::vector<std::string> arguments;
  /// Variables set on top of the test's environment (a value) or removed (none).
  std::map<std::string, std::optional<std::string>> environment;
};

/// The real program, with no mode switch, on a private X server of its own with Mesa's software
/// OpenGL and the trace on. The home is `home` (its ".config" holds the settings), so a test sets
/// the folder list there before the start. The pixels come from the X server, as a person sees
/// them; the keys and clicks go through the server's test extension, as a person gives them.
class LiveApp {
public:
  LiveApp(const std::string& home, const LiveAppOptions& options = {});
  ~LiveApp();
  LiveApp(const LiveApp&) = delete;
  LiveApp& operator=(const LiveApp&) = delete;

  /// Empty when the program could not be started (no Xvfb); the test then skips.
  const std::string& display() const { return display_.name(); }
  int scale() const { return scale_; }

  /// What the program wrote on standard error: the trace lines and any warning.
  std::string trace() const;
  /// Waits until standard error holds `text`; false when the program ended first or time ran out.
  bool waitForTrace(const std::string& text, std::chrono::milliseconds patience = std::chrono::seconds(30));
  /// Waits until a top-level window titled `title` is on screen; false when none came in time.
  bool waitForWindow(const std::string& title, std::chrono::milliseconds patience = std::chrono::seconds(30));

  /// Waits until the window titled `title` has the keyboard, so that keys typed next reach it;
  /// false when it did not get it in time.
  bool waitForFocus(const std::string& title, std::chrono::milliseconds patience = std::chrono::seconds(60));

  /// The window's pixels as the server holds them, one pixel per device pixel; a null image when
  /// no window of that title is on screen.
  QImage grab(const std::string& title) const;
  /// Grabs until the window has agreed with itself to within `tolerance` on every channel for
  /// over a second (the drifting backdrop moves a point or so a second; a screen change moves
  /// far more), or until `patience` is over; the last grab.
  QImage grabSettled(const std::string& title, int tolerance = 6,
                     std::chrono::milliseconds patience = std::chrono::seconds(30)) const;

  /// The window's top-left corner on the screen, in device pixels; none when it is not on screen.
  std::optional<QPoint> windowOrigin(const std::string& title) const;

  /// Moves the pointer to `point` (in points, from the window's top-left corner) and clicks
  /// `button` (1 left, 3 right).
  bool click(const std::string& title, QPointF point, int button = 1) const;
  /// Moves the pointer there without clicking (hover).
  bool hover(const std::string& title, QPointF point) const;
  /// Types one key given by its X key symbol name ("Tab", "Menu", "q"), with the modifiers held
  /// ("Control_L", "Shift_L").
  bool pressKey(const std::string& key, const std::vector<std::string>& modifiers = {}) const;

  /// Sends SIGTERM and waits for the end; true when it ended within `patience`.
  bool terminate(std::chrono::milliseconds patience = std::chrono::seconds(30));

private:
  struct Server;

  bool hasEnded();

  const VirtualDisplay display_;
  std::unique_ptr<Server> server_;
  int scale_ = 1;
  std::string errPath_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

/// The X screen a live app at `scale` pixels per point needs: the main window at its default size
/// with room to spare.
std::string screenFor(int scale);

} // namespace orvane::testing
