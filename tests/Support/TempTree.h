#pragma once

#include "BundleKit/BundleWriter.h"
#include "BundleKit/MachOImage.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvane::testing {

/// A fresh folder under the system's temporary folder, removed with everything below it
/// (permissions restored first) when the object goes.
class TempTree {
public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& root() const { return root_; }

  /// `root()` + "/" + relative.
  std::string path(std::string_view relative) const;

  /// Creates the folder (and parents) below the root; returns its full path.
  std::string folder(std::string_view relative) const;

  /// Writes a file below the root (parents created); returns its full path.
  std::string file(std::string_view relative, std::string_view content, unsigned mode = 0644) const;

  /// Creates the folder `relative`, then a folder for each of `names`, each inside the last,
  /// one step at a time, so that the path may grow past the system's limit; returns the full
  /// path of the innermost.
  std::string folderChain(std::string_view relative, const std::vector<std::string>& names) const;

  /// Creates a symbolic link at `relative` pointing to `target`; returns its full path.
  std::string symlink(std::string_view relative, const std::string& target) const;

  /// A bundle below the root with an XML Info.plist naming `executable` as CFBundleExecutable
  /// and CFBundleName `name`, and that executable holding `header`. Returns the bundle path.
  std::string bundle(std::string_view relative, const std::string& name, const std::string& executable,
                     const std::vector<std::uint8_t>& header) const;

private:
  std::string root_;
};

} // namespace orvane::testing
