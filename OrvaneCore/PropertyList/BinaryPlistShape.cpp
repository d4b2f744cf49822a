#include "PropertyList/BinaryPlistShape.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace orvane::PropertyList {

namespace {

// Binary property lists: "bplist00", the objects, an offset table, and a 32-byte trailer.
// All integers are big-endian.
constexpr std::size_t headerSize = 8;
constexpr std::size_t trailerSize = 32;

struct Trailer {
  std::size_t offsetSize = 0;
  std::size_t referenceSize = 0;
  std::uint64_t objectCount = 0;
  std::uint64_t topObject = 0;
  std::uint64_t offsetTableOffset = 0;
};

std::optional<std::uint64_t> readBigEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width) {
  if (width == 0 || width > 8 || at > bytes.size() || bytes.size() - at < width) return std::nullopt;
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = (value << 8) | bytes[at + i];
  return value;
}

std::optional<Trailer> readTrailer(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < headerSize + trailerSize) return std::nullopt;
  const std::size_t at = bytes.size() - trailerSize;
  Trailer trailer;
  trailer.offsetSize = bytes[at + 6];
  trailer.referenceSize = bytes[at + 7];
  const auto count = readBigEndian(bytes, at + 8, 8);
  const auto top = readBigEndian(bytes, at + 16, 8);
  const auto table = readBigEndian(bytes, at + 24, 8);
  if (!count || !top || !table) return std::nullopt;
  trailer.objectCount = *count;
  trailer.topObject = *top;
  trailer.offsetTableOffset = *table;
  if (trailer.offsetSize == 0 || trailer.offsetSize > 8 || trailer.referenceSize == 0 || trailer.referenceSize > 8) {
    return std::nullopt;
  }
  if (trailer.objectCount == 0 || trailer.topObject >= trailer.objectCount) return std::nullopt;
  const std::uint64_t tableEnd = bytes.size() - trailerSize;
  if (trailer.offsetTableOffset > tableEnd ||
      trailer.objectCount > (tableEnd - trailer.offsetTableOffset) / trailer.offsetSize) {
    return std::nullopt;
  }
  return trailer;
}

// Where a container's object references lie; a container of no references for any other object.
struct References {
  std::size_t at = 0;         ///< the first reference's byte offset
  std::uint64_t count = 0;    ///< the references, keys and values together for a dictionary
  std::uint64_t keyCount = 0; ///< the first `keyCount` references are a dictionary's keys
};

class ObjectTable {
public:
  ObjectTable(std::span<const std::uint8_t> bytes, const Trailer& trailer) : bytes_(bytes), trailer_(trailer) {}

  // Where the references held by a container lie; no value when the object cannot be read.
  // The references themselves are read one by one with `reference`.
  std::optional<References> references(std::uint64_t object) const {
    const std::optional<std::size_t> start = offsetOf(object);
    if (!start) return std::nullopt;
    const std::uint8_t kind = bytes_[*start] >> 4;
    const bool isArrayOrSet = kind == 0xA || kind == 0xC;
    const bool isDictionary = kind == 0xD;
    if (!isArrayOrSet && !isDictionary) return References{};
    const std::optional<Length> length = lengthAt(*start);
    if (!length) return std::nullopt;
    const std::uint64_t count = length->count;
    const std::size_t at = length->end;
    const std::uint64_t references = isDictionary ? count * 2 : count;
    if (count > bytes_.size() || references > (bytes_.size() - at) / trailer_.referenceSize) return std::nullopt;
    return References{.at = at, .count = references, .keyCount = isDictionary ? count : 0};
  }

  // The `index`th reference of a container; no value when it names no object, or names a key
  // that libplist cannot take (it asserts, and aborts, on a UTF-16 key holding U+0000).
  std::optional<std::uint64_t> reference(const References& references, std::uint64_t index) const {
    const std::size_t width = trailer_.referenceSize;
    const std::size_t at = references.at + static_cast<std::size_t>(index) * width;
    std::uint64_t ref = 0;
    for (std::size_t i = 0; i < width; ++i) ref = (ref << 8) | bytes_[at + i];
    if (ref >= trailer_.objectCount) return std::nullopt;
    if (index < references.keyCount && isUtf16WithNul(ref)) return std::nullopt;
    return ref;
  }

private:
  struct Length {
    std::uint64_t count = 0;
    std::size_t end = 0; ///< the first byte after the marker and any count that follows it
  };

  // The trailer was checked to place every object's offset inside the file.
  std::optional<std::size_t> offsetOf(std::uint64_t object) const {
    const auto at = static_cast<std::size_t>(trailer_.offsetTableOffset + object * trailer_.offsetSize);
    std::uint64_t offset = 0;
    for (std::size_t i = 0; i < trailer_.offsetSize; ++i) offset = (offset << 8) | bytes_[at + i];
    if (offset < headerSize || offset >= trailer_.offsetTableOffset) return std::nullopt;
    return static_cast<std::size_t>(offset);
  }

  // The element count of a string, data or container marker at `at`.
  std::optional<Length> lengthAt(std::size_t at) const {
    std::uint64_t count = bytes_[at++] & 0x0F;
    if (count == 0x0F) {
      // The count follows as an integer object: marker 0x1n, then 2^n bytes.
      if (at >= bytes_.size() || (bytes_[at] >> 4) != 0x1) return std::nullopt;
      const std::size_t width = std::size_t{1} << (bytes_[at] & 0x0F);
      const auto value = readBigEndian(bytes_, at + 1, width);
      if (!value) return std::nullopt;
      count = *value;
      at += 1 + width;
    }
    return Length{count, at};
  }

  // A UTF-16 string (0x6n: n big-endian units) with a zero unit. Any other object, and one
  // that cannot be read, is left to the walk and to libplist.
  bool isUtf16WithNul(std::uint64_t object) const {
    const std::optional<std::size_t> start = offsetOf(object);
    if (!start || bytes_[*start] >> 4 != 0x6) return false;
    const std::optional<Length> length = lengthAt(*start);
    if (!length || length->count > (bytes_.size() - length->end) / 2) return false;
    const std::size_t end = length->end + static_cast<std::size_t>(length->count) * 2;
    for (std::size_t at = length->end; at < end; at += 2) {
      if (bytes_[at] == 0 && bytes_[at + 1] == 0) return true;
    }
    return false;
  }

  std::span<const std::uint8_t> bytes_;
  Trailer trailer_;
};

} // namespace

bool hasReasonableShape(std::span<const std::uint8_t> bytes, ShapeLimits limits) {
  const std::optional<Trailer> trailer = readTrailer(bytes);
  if (!trailer) return false;
  const ObjectTable table(bytes, *trailer);

  // Post-order walk without recursion; each object's expanded depth and size are kept once
  // known, so shared objects cost one visit. The references are read from the bytes as the
  // walk reaches them, and each finished child adds its figures to its parent's.
  enum class State : std::uint8_t { unseen, onPath, done };
  // A depth fits 32 bits: it never exceeds the object count, which the offset table's size
  // bounds.
  struct Known {
    std::size_t size = 0;
    std::uint32_t depth = 0;
    State state = State::unseen;
  };
  struct Frame {
    std::uint64_t object;
    References references;
    std::uint64_t next = 0;
    std::size_t deepest = 0;
    std::size_t nodes = 1;
  };
  // Kept per thread for the next file, unless a large one grew them.
  thread_local std::vector<Known> known;
  thread_local std::vector<Frame> path;
  constexpr std::size_t keptObjects = 1 << 14;
  struct Release {
    ~Release() {
      if (known.capacity() > keptObjects) std::vector<Known>().swap(known);
      if (path.capacity() > keptObjects) std::vector<Frame>().swap(path);
    }
  } release;
  const auto count = static_cast<std::size_t>(trailer->objectCount);
  known.assign(count, Known{});
  path.clear();

  auto enter = [&](std::uint64_t object) {
    const std::optional<References> references = table.references(object);
    if (!references) return false;
    known[object].state = State::onPath;
    path.push_back({.object = object, .references = *references});
    return path.size() <= limits.maxDepth;
  };
  // Adds a finished child's depth and size to the frame's; false past the node limit.
  auto add = [&](Frame& frame, const Known& child) {
    frame.deepest = std::max<std::size_t>(frame.deepest, child.depth);
    frame.nodes += child.size;
    return frame.nodes <= limits.maxNodes;
  };

  if (!enter(trailer->topObject)) return false;
  for (;;) {
    Frame& frame = path.back();
    if (frame.next < frame.references.count) {
      const std::optional<std::uint64_t> child = table.reference(frame.references, frame.next++);
      if (!child) return false;
      Known& state = known[*child];
      if (state.state == State::onPath) return false; // a cycle
      if (state.state == State::done) {
        if (!add(frame, state)) return false;
        continue;
      }
      const std::optional<References> references = table.references(*child);
      if (!references || path.size() + 1 > limits.maxDepth) return false;
      if (references->count == 0) {
        // A leaf or an empty container is done as soon as it is entered, one node deep.
        state = {.size = 1, .depth = 1, .state = State::done};
        if (!add(frame, state)) return false;
        continue;
      }
      state.state = State::onPath;
      path.push_back({.object = *child, .references = *references});
      continue;
    }
    Known& finished = known[frame.object];
    if (frame.deepest + 1 > limits.maxDepth) return false;
    finished.depth = static_cast<std::uint32_t>(frame.deepest + 1);
    finished.size = frame.nodes;
    finished.state = State::done;
    path.pop_back();
    if (path.empty()) return true;
    if (!add(path.back(), finished)) return false;
  }
}

} // namespace orvane::PropertyList
