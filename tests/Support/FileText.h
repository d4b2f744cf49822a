#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace orvane::testing {

/// The whole of a file, or nothing where it cannot be read (a log not written yet).
inline std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

} // namespace orvane::testing
