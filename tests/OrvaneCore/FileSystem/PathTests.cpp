/*
 * Pins down the pure text rules for paths and file names: trimming trailing slashes, taking the
 * last component, splitting at the last dot and joining. No test touches the disk. Two tables feed
 * the parameterised tests, and the joining rules are checked directly.
 */
#include "FileSystem/Path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace orvane {
namespace {

struct PathCase {
  // Becomes part of the test's name, so it must be unique in its table and hold only letters,
  // digits and underscores.
  const char* label;
  std::string_view path;
  std::string_view withoutTrailingSlashes;
  std::string_view lastComponent;
};

class PathText : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathText, SplitsAtSlashes) {
  EXPECT_EQ(FileSystem::withoutTrailingSlashes(GetParam().path), GetParam().withoutTrailingSlashes);
  EXPECT_EQ(FileSystem::lastComponent(GetParam().path), GetParam().lastComponent);
}

// Trimming stops at the root: "///" becomes "/", not an empty text. The last component of a path
// made of slashes alone is empty, while a path without a slash is its own last component.
INSTANTIATE_TEST_SUITE_P(Path, PathText,
                         ::testing::Values(PathCase{"plain", "/a/Demo.vst3", "/a/Demo.vst3", "Demo.vst3"},
                                           PathCase{"trailingSlashes", "/a/Demo.vst3//", "/a/Demo.vst3", "Demo.vst3"},
                                           PathCase{"root", "/", "/", ""},
                                           PathCase{"onlySlashes", "///", "/", ""},
                                           PathCase{"noSlash", "Demo.vst3", "Demo.vst3", "Demo.vst3"},
                                           PathCase{"empty", "", "", ""}),
                         [](const auto& row) { return std::string(row.param.label); });

struct NameCase {
  const char* label;
  std::string_view fileName;
  std::string_view stem;
  // No value means there is no dot at all; an empty text means the name ends in one. "Demo" and
  // "Demo." share the stem "Demo" and differ only here.
  std::optional<std::string_view> extension;
};

class FileNameText : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNameText, SplitsAtTheLastDot) {
  EXPECT_EQ(FileSystem::stem(GetParam().fileName), GetParam().stem);
  EXPECT_EQ(FileSystem::extension(GetParam().fileName), GetParam().extension);
}

// Only the last dot splits, so "Alpha.Synth.component" keeps "Alpha.Synth" as its stem. A leading
// dot splits too: ".vst3" has an empty stem and the extension "vst3", where std::filesystem would
// call the whole name the stem.
INSTANTIATE_TEST_SUITE_P(Path, FileNameText,
                         ::testing::Values(NameCase{"oneDot", "Demo.vst3", "Demo", "vst3"},
                                           NameCase{"twoDots", "Alpha.Synth.component", "Alpha.Synth", "component"},
                                           NameCase{"noDot", "Demo", "Demo", std::nullopt},
                                           NameCase{"leadingDot", ".vst3", "", "vst3"},
                                           NameCase{"trailingDot", "Demo.", "Demo", ""}),
                         [](const auto& row) { return std::string(row.param.label); });

TEST(Path, JoinsWithOneSlash) {
  EXPECT_EQ(FileSystem::joined("/a", "b"), "/a/b");
  EXPECT_EQ(FileSystem::joined("/a/", "b"), "/a/b");
  EXPECT_EQ(FileSystem::joined("/", "b"), "/b");
  // An empty folder acts like the root, so the result is absolute and not the relative "b".
  EXPECT_EQ(FileSystem::joined("", "b"), "/b");
}

} // namespace
} // namespace orvane
