#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Writes plugin bundles for fixtures, the demo tree and the benchmark trees.
namespace orvane::BundleKit {

/// An Info.plist dictionary to write: string, integer and Audio Unit component entries.
class InfoPlist {
public:
  InfoPlist& set(std::string key, std::string value);
  InfoPlist& setInteger(std::string key, std::int64_t value);
  /// "AudioComponents": one dictionary per name, each with "name", "type", "subtype", "manufacturer".
  InfoPlist& setAudioComponents(std::vector<std::string> names);
  /// Pads the dictionary with realistic filler keys until its XML form is about `bytes` long.
  InfoPlist& padTo(std::size_t bytes);

  std::string xml() const;
  std::vector<std::uint8_t> binary() const;

private:
  struct PlistFree {
    void operator()(void* node) const;
  };
  using PlistHandle = std::unique_ptr<void, PlistFree>;
  PlistHandle plistTree() const;

  struct Components {
    std::vector<std::string> names;
  };
  using Value = std::variant<std::string, std::int64_t, Components>;
  std::vector<std::pair<std::string, Value>> entries_;
};

enum class PlistForm { xml, binary };

/// Makes `folder` ready for a generated tree: creates it when missing, and empties it only
/// when it holds the file `markerName` that an earlier run of `toolName` wrote. Throws for a
/// non-folder or for a non-empty folder without the marker, so a mistyped path costs no data.
void prepareOwnedFolder(const std::string& folder, const std::string& markerName, const std::string& toolName);

/// Creates the folder and its parents (like mkdir -p).
void makeDirectories(const std::string& path);

/// Writes `bytes` to `path`, replacing it, and sets its mode.
void writeFile(const std::string& path, std::string_view bytes, unsigned mode = 0644);
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes, unsigned mode = 0644);

/// Writes `header` to the start of `path` and extends the file, sparsely, to `totalSize` bytes.
void writeSparseExecutable(const std::string& path, const std::vector<std::uint8_t>& header, std::uint64_t totalSize);

/// A bundle at `bundlePath`: Contents/Info.plist (when `info` is given) and one executable in
/// Contents/MacOS (when `executableName` is given).
struct BundleLayout {
  std::string bundlePath;
  std::optional<InfoPlist> info;
  PlistForm form = PlistForm::xml;
  std::optional<std::string> executableName;
  std::vector<std::uint8_t> executable;
  std::uint64_t executableSize = 0; ///< grow sparsely to this size when larger than the header
};

void writeBundle(const BundleLayout& layout);

} // namespace orvane::BundleKit
