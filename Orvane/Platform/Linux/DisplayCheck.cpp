/*
 * Finds a window system by connecting to it for real, then records the choice in the environment
 * for Qt. find() narrows the candidates by QT_QPA_PLATFORM, tries X first and the Wayland socket
 * second, and closes each probe connection before it returns. use() turns that answer into
 * QT_QPA_PLATFORM, which counts only if it is set before the Qt application object is made.
 */
#include "Platform/Linux/DisplayCheck.h"

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace orvane::DisplayCheck {

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The same connection Qt's xcb platform makes, authorisation included.
bool xDisplayAnswers(const std::string& display) {
  if (display.empty()) return false;
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  // xcb_connect never returns null: a failed connection is an object in an error state, which
  // still has to be disconnected.
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

// A compositor listens on $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY, or on the absolute path given.
bool waylandDisplayAnswers(const std::string& display) {
  if (display.empty()) return false;
  const std::string path = display.front() == '/' ? display : environment("XDG_RUNTIME_DIR") + "/" + display;
  sockaddr_un address {};
  // The copy below includes the terminating NUL, so a path as long as sun_path (108 bytes on
  // Linux) is already too long.
  if (path.front() != '/' || path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return answers;
}

// Compares whole entries, options cut off: "wayland-egl;xcb:x" names "wayland-egl" and "xcb", but
// not "wayland".
bool names(std::string_view platforms, std::string_view name) {
  while (!platforms.empty()) {
    const std::size_t end = platforms.find(';');
    std::string_view entry = platforms.substr(0, end);
    entry = entry.substr(0, entry.find(':')); // options follow a colon
    if (entry == name) return true;
    if (end == std::string_view::npos) break;
    platforms.remove_prefix(end + 1);
  }
  return false;
}

} // namespace

WindowSystem find() {
  const std::string platform = environment("QT_QPA_PLATFORM");
  const bool mayUseX = platform.empty() || names(platform, "xcb");
  const bool mayUseWayland = platform.empty() || names(platform, "wayland") || names(platform, "wayland-egl");
  // "offscreen" ends here, without any display being probed.
  if (!mayUseX && !mayUseWayland) return WindowSystem::other;
  if (mayUseX && xDisplayAnswers(environment("DISPLAY"))) return WindowSystem::x11;
  if (mayUseWayland && waylandDisplayAnswers(environment("WAYLAND_DISPLAY"))) return WindowSystem::wayland;
  return WindowSystem::none;
}

void use(WindowSystem system) {
  if (!environment("QT_QPA_PLATFORM").empty()) return;
  if (system == WindowSystem::x11) ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  if (system == WindowSystem::wayland) ::setenv("QT_QPA_PLATFORM", "wayland", 1);
}

} // namespace orvane::DisplayCheck
