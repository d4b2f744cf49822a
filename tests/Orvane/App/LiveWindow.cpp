/*
 * Runs the app as a child process on an X display and works on it from outside, over a second
 * connection of the test's own. Windows are found by title among the root's children, read as
 * pixels, and driven by pointer and key events sent through XTest. The child's stderr goes to a
 * file, which the trace waits search from its start. The waits poll until a deadline and give up
 * early once the child has ended. Callers give points within a window; these are multiplied by the
 * scale and added to the window's origin, which is in screen pixels.
 */
#include "LiveWindow.h"

#include "Support/FileText.h"
#include "Support/RunProgram.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace orvane::testing {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Prefers the UTF-8 title and falls back to the older WM_NAME when that property is absent, empty
// or of another type.
std::string titleOf(Display* display, Window window) {
  const Atom utf8Name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, utf8Name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr) {
    title.assign(reinterpret_cast<const char*>(data), count);
  }
  // Xlib can hand back a buffer even when the property holds no bytes or has another type, so it
  // is freed whatever became of the title.
  if (data != nullptr) XFree(data);
  if (!title.empty()) return title;
  char* name = nullptr;
  if (XFetchName(display, window, &name) != 0 && name != nullptr) {
    title = name;
    XFree(name);
  }
  return title;
}

// The mapped top-level window with that title; with no window manager the app's windows are the
// root's own children.
std::optional<Window> findWindow(Display* display, const std::string& title) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return std::nullopt;
  std::optional<Window> found;
  // The children come in stacking order from the bottom up, so of two windows with the same title
  // the lower one is taken.
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) == 0 || attributes.map_state != IsViewable) continue;
    if (titleOf(display, children[i]) == title) found = children[i];
  }
  if (children != nullptr) XFree(children);
  return found;
}

// Whether the server's keyboard focus is on `window` or on one of its own windows.
bool hasFocusWithin(Display* display, Window window) {
  Window focus = 0;
  int revertTo = 0;
  XGetInputFocus(display, &focus, &revertTo);
  const Window root = DefaultRootWindow(display);
  // Focus often sits on an inner window, so the walk climbs from parent to parent until it meets
  // `window` or the root. None and PointerRoot are special values, not windows, and have no parent
  // to ask for.
  while (focus != None && focus != PointerRoot && focus != root) {
    if (focus == window) return true;
    Window rootOfIt = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, focus, &rootOfIt, &parent, &children, &count) == 0) return false;
    if (children != nullptr) XFree(children);
    focus = parent;
  }
  return false;
}

// A window not drawn yet is one colour all over.
bool isDrawn(const QImage& image) {
  if (image.isNull()) return false;
  const QRgb first = image.pixel(0, 0);
  // Looks at every seventh pixel of every seventh row, which is enough to tell a drawn window from
  // a blank one; a tiny detail on a plain ground can fall between the samples.
  for (int y = 0; y < image.height(); y += 7) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); x += 7) {
      if (line[x] != first) return true;
    }
  }
  return false;
}

// Compares every pixel channel by channel; with a tolerance of 2, a red of 100 matches 102 but not
// 103. Null images never match, not even each other, so a missing window cannot pass for a settled
// one. Rows are read as 32-bit pixels, the format `grab` makes.
bool isSame(const QImage& a, const QImage& b, int tolerance) {
  if (a.size() != b.size() || a.isNull()) return false;
  for (int y = 0; y < a.height(); ++y) {
    const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      if (std::abs(qRed(left[x]) - qRed(right[x])) > tolerance ||
          std::abs(qGreen(left[x]) - qGreen(right[x])) > tolerance ||
          std::abs(qBlue(left[x]) - qBlue(right[x])) > tolerance) {
        return false;
      }
    }
  }
  return true;
}

// A window can go between listing it and asking about it (a menu closing, a window hidden):
// the call then fails and says so, instead of Xlib's default of ending the test.
int ignoreError(Display*, XErrorEvent*) { return 0; }

} // namespace

// The test's own connection to the server, for pixels and input.
struct LiveApp::Server {
  // The error handler belongs to the whole process, not to this connection, and stays in place
  // after the connection is closed.
  explicit Server(const std::string& name) : display(XOpenDisplay(name.c_str())) { XSetErrorHandler(ignoreError); }
  ~Server() {
    if (display != nullptr) XCloseDisplay(display);
  }
  Display* display;
};

// Leaves room for the whole main window: 1320 by 860 points take 2640 by 1720 pixels at scale 2,
// which fits 2800 by 1900.
std::string screenFor(int scale) { return scale > 1 ? "2800x1900x24" : "1600x1000x24"; }

LiveApp::LiveApp(const std::string& home, const LiveAppOptions& options)
    : display_(screenFor(options.scale)), scale_(options.scale), errPath_(home + "/live-stderr.txt") {
  if (display_.name().empty()) return;
  server_ = std::make_unique<Server>(display_.name());
  if (server_->display == nullptr) return;
  pid_ = ::fork();
  // The parent leaves here, also when the fork failed and `pid_` is -1, which the other methods
  // treat as no child. Everything below runs in the child alone.
  if (pid_ != 0) return;
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  ::setenv("DISPLAY", display_.name().c_str(), 1);
  ::setenv("ORVANE_TRACE", "1", 1);
  ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  ::setenv("QT_SCALE_FACTOR", std::to_string(options.scale).c_str(), 1);
  // Set by a developer's own session; the test's screen is the only one that counts.
  ::unsetenv("QT_QPA_PLATFORM");
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("QT_SCREEN_SCALE_FACTORS");
  ::unsetenv("QT_ENABLE_HIGHDPI_SCALING");
  // Applied last, so a test can override or unset the variables set above; an entry without a
  // value removes the variable.
  for (const auto& [name, value] : options.environment) {
    if (value) ::setenv(name.c_str(), value->c_str(), 1);
    else ::unsetenv(name.c_str());
  }
  const int err = ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int null = ::open("/dev/null", O_RDWR);
  ::dup2(null, 0);
  ::dup2(null, 1);
  ::dup2(err, 2);
  // `argv` only points into `program` and `options.arguments`, so both must stay alive until
  // execv. If execv fails, the child leaves by _exit, without running the test process's own exit
  // handlers.
  const std::string program = orvaneBinary();
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : options.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

// A child that `hasEnded` has already reaped is left alone, since its process id may belong to
// another process by now.
LiveApp::~LiveApp() {
  if (pid_ <= 0 || status_) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

std::string LiveApp::trace() const { return fileText(errPath_); }

bool LiveApp::hasEnded() {
  if (pid_ <= 0 || status_) return true;
  int status = 0;
  // With WNOHANG the call returns 0 while the child still runs. A child can be reaped only once,
  // so its status is kept and later calls answer from it.
  if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
  status_ = status;
  return true;
}

// Searches all the child has written since it started, so text from an earlier step is found at
// once; this cannot wait for a second occurrence.
bool LiveApp::waitForTrace(const std::string& text, std::chrono::milliseconds patience) {
  const auto deadline = Clock::now() + patience;
  while (trace().find(text) == std::string::npos) {
    if (Clock::now() > deadline || hasEnded()) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// True as soon as the window is mapped, which can be before anything is drawn in it.
bool LiveApp::waitForWindow(const std::string& title, std::chrono::milliseconds patience) {
  const auto deadline = Clock::now() + patience;
  while (!windowOrigin(title)) {
    if (Clock::now() > deadline || hasEnded()) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

bool LiveApp::waitForFocus(const std::string& title, std::chrono::milliseconds patience) {
  if (!server_ || server_->display == nullptr) return false;
  Display* display = server_->display;
  const auto deadline = Clock::now() + patience;
  while (true) {
    if (const std::optional<Window> window = findWindow(display, title); window && hasFocusWithin(display, *window)) return true;
    if (Clock::now() > deadline || hasEnded()) return false;
    std::this_thread::sleep_for(20ms);
  }
}

std::optional<QPoint> LiveApp::windowOrigin(const std::string& title) const {
  if (!server_ || server_->display == nullptr) return std::nullopt;
  const std::optional<Window> window = findWindow(server_->display, title);
  if (!window) return std::nullopt;
  int x = 0;
  int y = 0;
  Window child = 0;
  XTranslateCoordinates(server_->display, *window, DefaultRootWindow(server_->display), 0, 0, &x, &y, &child);
  return QPoint(x, y);
}

QImage LiveApp::grab(const std::string& title) const {
  if (!server_ || server_->display == nullptr) return {};
  Display* display = server_->display;
  const std::optional<Window> window = findWindow(display, title);
  if (!window) return {};
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, *window, &attributes) == 0) return {};
  // Only what lies on the screen has pixels.
  const std::optional<QPoint> origin = windowOrigin(title);
  // Gone since it was found, as a closing menu goes.
  if (!origin) return {};
  // XGetImage fails for an area that reaches off the screen, so the window is cut to it first. A
  // 400 by 300 window at (-10, 20) leaves 390 by 300 pixels, read from (10, 0) within the window.
  const QRect onScreen =
      QRect(*origin, QSize(attributes.width, attributes.height))
          .intersected(QRect(0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))));
  if (onScreen.isEmpty()) return {};
  XImage* pixels = XGetImage(display, *window, onScreen.x() - origin->x(), onScreen.y() - origin->y(),
                             static_cast<unsigned>(onScreen.width()), static_cast<unsigned>(onScreen.height()), AllPlanes,
                             ZPixmap);
  if (pixels == nullptr) return {};
  QImage image(onScreen.width(), onScreen.height(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const unsigned long pixel = XGetPixel(pixels, x, y);
      // The shifts rely on eight bits each of red, green and blue from the top down, as on the
      // 24-bit screens asked for above: 0xD8CDEE gives 216, 205 and 238.
      line[x] = qRgb(static_cast<int>((pixel & pixels->red_mask) >> 16), static_cast<int>((pixel & pixels->green_mask) >> 8),
                     static_cast<int>(pixel & pixels->blue_mask));
    }
  }
  XDestroyImage(pixels);
  return image;
}

// Returns a picture that has held still for `steady`, about six equal grabs at 200 ms a round.
// When patience runs out it returns the last grab, which may be unsettled, blank or null.
QImage LiveApp::grabSettled(const std::string& title, int tolerance, std::chrono::milliseconds patience) const {
  const auto deadline = Clock::now() + patience;
  // A slow renderer presents a frame every half second or so: the same picture over a second
  // and more, not only twice in a row, is a settled one.
  constexpr auto steady = 1200ms;
  QImage first = grab(title);
  auto since = Clock::now();
  QImage last = first;
  while (Clock::now() < deadline) {
    std::this_thread::sleep_for(200ms);
    QImage next = grab(title);
    // Compares with the first picture of the still stretch, not the previous one, so a slow fade
    // cannot pass by changing less than the tolerance at each step.
    if (!isDrawn(next) || !isSame(first, next, tolerance)) {
      first = next;
      since = Clock::now();
    } else if (Clock::now() - since >= steady) {
      return next;
    }
    last = std::move(next);
  }
  return last;
}

// At scale 2 the point (24, 14) lands 48 pixels right of and 28 below the window's corner. An
// origin is found only over an open connection, so `display` needs no check of its own.
bool LiveApp::hover(const std::string& title, QPointF point) const {
  const std::optional<QPoint> origin = windowOrigin(title);
  if (!origin) return false;
  Display* display = server_->display;
  XTestFakeMotionEvent(display, DefaultScreen(display), origin->x() + static_cast<int>(point.x() * scale_),
                       origin->y() + static_cast<int>(point.y() * scale_), CurrentTime);
  XFlush(display);
  return true;
}

bool LiveApp::click(const std::string& title, QPointF point, int button) const {
  if (!hover(title, point)) return false;
  Display* display = server_->display;
  // Gives the app a moment to take in the motion before the press arrives.
  std::this_thread::sleep_for(50ms);
  XTestFakeButtonEvent(display, static_cast<unsigned>(button), True, CurrentTime);
  XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
  XFlush(display);
  return true;
}

// Takes X keysym names such as "Return" or "Down". The events go to whichever window has the
// keyboard focus, so wait for that first. Upper and lower case share one key, so a capital needs
// its Shift in `modifiers`.
bool LiveApp::pressKey(const std::string& key, const std::vector<std::string>& modifiers) const {
  if (!server_ || server_->display == nullptr) return false;
  Display* display = server_->display;
  auto code = [display](const std::string& name) -> unsigned {
    const KeySym symbol = XStringToKeysym(name.c_str());
    return symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
  };
  const unsigned keyCode = code(key);
  if (keyCode == 0) return false;
  for (const std::string& modifier : modifiers) XTestFakeKeyEvent(display, code(modifier), True, CurrentTime);
  XTestFakeKeyEvent(display, keyCode, True, CurrentTime);
  XTestFakeKeyEvent(display, keyCode, False, CurrentTime);
  // Released in reverse order, as nested holds, so that no modifier stays down for the next key.
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) XTestFakeKeyEvent(display, code(*it), False, CurrentTime);
  XFlush(display);
  return true;
}

// True once the child has ended, whether by a normal exit or by the signal. If patience runs out
// the child is still running, and the destructor kills it.
bool LiveApp::terminate(std::chrono::milliseconds patience) {
  if (pid_ <= 0) return false;
  const auto deadline = Clock::now() + patience;
  ::kill(pid_, SIGTERM);
  while (!hasEnded()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

} // namespace orvane::testing
