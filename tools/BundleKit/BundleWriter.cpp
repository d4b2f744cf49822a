/*
 * Writes plugin bundles to disk: a property list made with libplist, plus folders and executables
 * made with system calls. InfoPlist only collects entries; xml() and binary() each build a new
 * libplist tree from them through plistTree() and serialize it. writeBundle creates the folders
 * first and then writes the files into them. A failed system call surfaces as std::system_error
 * carrying errno. prepareOwnedFolder stands apart and clears an output folder before a tree is
 * generated.
 */
#include "BundleKit/BundleWriter.h"

#include <plist/plist.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace orvane::BundleKit {

// Frees the whole tree, nested nodes included, so only the top node may be held in a PlistHandle.
void InfoPlist::PlistFree::operator()(void* node) const { plist_free(node); }

namespace {


// Takes the reason from errno, so it is meant for failed system calls only.
[[noreturn]] void failWith(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

} // namespace

// Appends without looking for an earlier entry. If a key is set twice, both stay in entries_, and
// the later value wins when the tree is built.
InfoPlist& InfoPlist::set(std::string key, std::string value) {
  entries_.emplace_back(std::move(key), std::move(value));
  return *this;
}

InfoPlist& InfoPlist::setInteger(std::string key, std::int64_t value) {
  entries_.emplace_back(std::move(key), value);
  return *this;
}

InfoPlist& InfoPlist::setAudioComponents(std::vector<std::string> names) {
  entries_.emplace_back("AudioComponents", Components{std::move(names)});
  return *this;
}

InfoPlist& InfoPlist::padTo(std::size_t bytes) {
  static const char* const filler[] = {"CFBundleDevelopmentRegion", "CFBundleInfoDictionaryVersion",
                                       "CFBundlePackageType",       "CFBundleSignature",
                                       "DTCompiler",                "DTPlatformBuild",
                                       "DTSDKName",                 "DTXcode",
                                       "LSMinimumSystemVersion",    "NSPrincipalClass"};
  // Serializes the whole dictionary on each round to measure it, and stops at the first entry that
  // reaches the size. The first ten keys are the bare names; after that the index is appended, so
  // i = 13 gives "CFBundleSignature13" and keys stay distinct. The limit of 400 entries ends the
  // loop even if a large target has not been reached.
  for (std::size_t i = 0; xml().size() < bytes && i < 400; ++i) {
    set(std::string(filler[i % 10]) + (i < 10 ? "" : std::to_string(i)), "com.apple.compilers.llvm.clang.1_0-" + std::to_string(i * 7919));
  }
  return *this;
}

namespace {

using PlainValue = std::variant<std::string, std::int64_t, std::vector<std::string>>;

// Components is private to InfoPlist, so this free function receives the component names as a
// plain vector of strings.
plist_t toPlist(const std::vector<std::pair<std::string, PlainValue>>& entries) {
  plist_t dict = plist_new_dict();
  for (const auto& [key, value] : entries) {
    plist_t node = nullptr;
    if (const auto* text = std::get_if<std::string>(&value)) {
      node = plist_new_string(text->c_str());
    } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
      node = plist_new_uint(static_cast<uint64_t>(*number));
    } else {
      node = plist_new_array();
      // Counts up so that each component of the list gets its own subtype, written as decimal
      // text: 1094795585, then 1094795586.
      std::uint32_t subtype = 0x41414141;
      for (const std::string& name : std::get<std::vector<std::string>>(value)) {
        plist_t component = plist_new_dict();
        plist_dict_set_item(component, "name", plist_new_string(name.c_str()));
        plist_dict_set_item(component, "type", plist_new_string("aufx"));
        plist_dict_set_item(component, "subtype", plist_new_string(std::to_string(subtype++).c_str()));
        plist_dict_set_item(component, "manufacturer", plist_new_string("Demo"));
        plist_dict_set_item(component, "version", plist_new_uint(65536));
        plist_array_append_item(node, component);
      }
    }
    // The dictionary takes ownership of the node, which is why nothing but the top node is freed
    // later.
    plist_dict_set_item(dict, key.c_str(), node);
  }
  return dict;
}

} // namespace

InfoPlist::PlistHandle InfoPlist::plistTree() const {
  std::vector<std::pair<std::string, PlainValue>> plain;
  for (const auto& [key, value] : entries_) {
    if (const auto* text = std::get_if<std::string>(&value)) plain.emplace_back(key, *text);
    else if (const auto* number = std::get_if<std::int64_t>(&value)) plain.emplace_back(key, *number);
    else plain.emplace_back(key, std::get<Components>(value).names);
  }
  return PlistHandle(toPlist(plain));
}

std::string InfoPlist::xml() const {
  PlistHandle dict = plistTree();
  char* text = nullptr;
  std::uint32_t length = 0;
  // libplist allocates the buffer. It is copied by its length and then released with the library's
  // own function.
  plist_to_xml(dict.get(), &text, &length);
  std::string out(text, length);
  plist_to_xml_free(text);
  return out;
}

std::vector<std::uint8_t> InfoPlist::binary() const {
  PlistHandle dict = plistTree();
  char* data = nullptr;
  std::uint32_t length = 0;
  plist_to_bin(dict.get(), &data, &length);
  std::vector<std::uint8_t> out(data, data + length);
  plist_to_bin_free(data);
  return out;
}

void prepareOwnedFolder(const std::string& folder, const std::string& markerName, const std::string& toolName) {
  namespace fs = std::filesystem;
  const fs::path path(folder);
  // Does not follow links, so a link to a folder is refused below as a non-folder.
  const fs::file_status status = fs::symlink_status(path);
  if (!fs::exists(status)) {
    makeDirectories(folder);
    return;
  }
  if (!fs::is_directory(status)) throw std::runtime_error(folder + " exists and is not a folder");
  // An empty folder has nothing to lose and is accepted without a marker.
  if (fs::is_empty(path)) return;
  // The marker must itself be a regular file; a link by that name does not count.
  if (!fs::is_regular_file(fs::symlink_status(path / markerName))) {
    throw std::runtime_error(folder + " is not empty and was not written by " + toolName + "; leaving it alone");
  }
  // Empties the folder but keeps it. The marker goes too and is not written again here, so a later
  // run will refuse the refilled folder unless the caller writes a new one.
  for (const fs::directory_entry& entry : fs::directory_iterator(path)) fs::remove_all(entry.path());
}

void makeDirectories(const std::string& path) {
  // Starts at 1 to step over a leading slash: "/a/b" creates "/a" and then "/a/b". A folder that
  // already exists is no error, and an empty path does nothing.
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string prefix = path.substr(0, at);
    if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) failWith("mkdir " + prefix);
  }
}

void writeFile(const std::string& path, std::string_view bytes, unsigned mode) {
  // The mode given here is subject to the umask and has no effect on an existing file, so fchmod
  // sets the exact mode at the end. By then the content is written, so even a mode without write
  // permission works.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) failWith("open " + path);
  std::size_t written = 0;
  while (written < bytes.size()) {
    // write may take fewer bytes than asked for, so each round goes on from where the last one
    // stopped.
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      ::close(fd);
      failWith("write " + path);
    }
    written += static_cast<std::size_t>(n);
  }
  ::fchmod(fd, static_cast<mode_t>(mode));
  ::close(fd);
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes, unsigned mode) {
  writeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), mode);
}

void writeSparseExecutable(const std::string& path, const std::vector<std::uint8_t>& header, std::uint64_t totalSize) {
  writeFile(path, header, 0755);
  // Only ever grows the file: a 4096-byte header with totalSize 0 stays at 4096 bytes. The added
  // part reads as zeros.
  if (totalSize > header.size() && ::truncate(path.c_str(), static_cast<off_t>(totalSize)) != 0) {
    failWith("truncate " + path);
  }
}

void writeBundle(const BundleLayout& layout) {
  // Creates Contents on the way, which Info.plist needs, and is done even when neither file is
  // wanted.
  makeDirectories(layout.bundlePath + "/Contents/MacOS");
  if (layout.info) {
    const std::string plistPath = layout.bundlePath + "/Contents/Info.plist";
    if (layout.form == PlistForm::xml) writeFile(plistPath, layout.info->xml());
    else writeFile(plistPath, layout.info->binary());
  }
  if (layout.executableName) {
    writeSparseExecutable(layout.bundlePath + "/Contents/MacOS/" + *layout.executableName, layout.executable,
                          layout.executableSize);
  }
}

} // namespace orvane::BundleKit
