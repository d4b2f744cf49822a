#pragma once

#include <cstddef>

// The window and the design preview live in a library of their own (with Qt), which the
// executable loads only for those modes: the terminal report never maps Qt. The library exports
// one symbol, a function that returns this table. The table's shape is fixed for its name: a
// change to it is a new name (…_v2), so an executable never calls a library of another shape.
extern "C" {

struct OrvaneWindowEntryV1 {
  /// Runs the windowed app with `folderCount` folders to add (paths as given); the exit status.
  int (*launchApp)(int argc, char** argv, const char* const* folders, std::size_t folderCount);
  /// Renders one screen into a PNG file; the exit status.
  int (*renderPreview)(int argc, char** argv, const char* imagePath, const char* screen);
};

const OrvaneWindowEntryV1* orvane_window_entry_v1();

} // extern "C"

namespace orvane::WindowEntry {

inline constexpr const char* symbol = "orvane_window_entry_v1";
using Function = decltype(&orvane_window_entry_v1);

} // namespace orvane::WindowEntry
