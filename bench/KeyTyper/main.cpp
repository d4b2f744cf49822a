// orvane-bench-keys <pause ms> <key>...: types keys on the X display of $DISPLAY through the
// XTest extension, as a person would, one key every <pause> milliseconds. A key is an X keysym
// name ("a", "BackSpace", "Escape") with optional "ctrl+" and "shift+" in front ("ctrl+f").

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// Each argument is parsed into a chord of keycodes and sent before the next one is parsed, so an
// unknown key ends the run with status 1 after the earlier keys have already been typed. Parsing
// needs the open display, because keycodes depend on the server's keyboard mapping. One connection
// serves the whole run.
struct Chord {
  std::vector<KeyCode> modifiers;
  KeyCode key = 0;
};

// Strips prefixes in a loop, so they may come in either order: "ctrl+shift+f" yields two modifiers
// and leaves "f". Modifiers are appended, so `chord` must start empty.
bool parseChord(Display* display, std::string_view text, Chord& chord) {
  for (;;) {
    if (text.starts_with("ctrl+")) {
      chord.modifiers.push_back(XKeysymToKeycode(display, XK_Control_L));
      text.remove_prefix(5);
    } else if (text.starts_with("shift+")) {
      chord.modifiers.push_back(XKeysymToKeycode(display, XK_Shift_L));
      text.remove_prefix(6);
    } else {
      break;
    }
  }
  const KeySym symbol = XStringToKeysym(std::string(text).c_str());
  if (symbol == NoSymbol) return false;
  chord.key = XKeysymToKeycode(display, symbol);
  // Keycode 0 means that no key on the current keyboard produces the symbol, even though its name
  // is valid.
  return chord.key != 0;
}

void type(Display* display, const Chord& chord) {
  for (const KeyCode modifier : chord.modifiers) XTestFakeKeyEvent(display, modifier, True, CurrentTime);
  XTestFakeKeyEvent(display, chord.key, True, CurrentTime);
  XTestFakeKeyEvent(display, chord.key, False, CurrentTime);
  // Modifiers are released in reverse order, after the key, so that they are held for the whole
  // stroke.
  for (auto it = chord.modifiers.rbegin(); it != chord.modifiers.rend(); ++it)
    XTestFakeKeyEvent(display, *it, False, CurrentTime);
  // Xlib buffers requests; without the flush the events could sit unsent during the caller's
  // pause.
  XFlush(display);
}

} // namespace

int main(int argc, char** argv) {
  int pause = 0;
  const std::string_view pauseText = argc > 1 ? argv[1] : "";
  const auto [end, error] = std::from_chars(pauseText.data(), pauseText.data() + pauseText.size(), pause);
  // The number must fill the whole argument: "50ms" parses as 50 but stops at "m" and is rejected.
  if (argc < 3 || error != std::errc() || end != pauseText.data() + pauseText.size() || pause < 0) {
    std::fprintf(stderr, "usage: orvane-bench-keys <pause ms> <key>...\n");
    return 1;
  }
  Display* const display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "error: cannot open the display\n");
    return 1;
  }
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    Chord chord;
    if (!parseChord(display, argv[i], chord)) {
      std::fprintf(stderr, "error: unknown key: %s\n", argv[i]);
      status = 1;
      break;
    }
    type(display, chord);
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
  }
  XCloseDisplay(display);
  return status;
}
