/*
 * Feeds hand-built header bytes and small files to the MachO reader and checks which architectures
 * it reports, then checks how a list of architectures becomes a verdict. The header and verdict
 * checks are tables of named rows, each run as its own test through a parameterised fixture; the
 * file checks write into a temporary tree first. Throughout, an absent list means the bytes were
 * not accepted as a header, which differs from an error while opening a file.
 */
#include "MachO/MachO.h"

#include "BundleKit/MachOImage.h"
#include "Support/TempTree.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace orvane {
namespace {

using BundleKit::ByteOrder;
using BundleKit::CpuSlice;
using Bytes = std::vector<std::uint8_t>;
using Archs = std::optional<std::vector<Arch>>;

// "[x86_64, arm64]" or "absent": readable failures without printers for the enums.
std::string describe(const Archs& archs) {
  // Keeps an absent list ("absent") apart from an empty one ("[]"), so the two cannot compare
  // equal in a test.
  if (!archs) return "absent";
  std::string text = "[";
  // The text starts as "[", so a size above 1 means an entry has already been written and a
  // separator is due.
  for (const Arch arch : *archs) text += (text.size() > 1 ? ", " : "") + std::string(rawValue(arch));
  return text + "]";
}

// Works in both directions: a longer input is cut, a shorter one is filled with zeros. The
// boundary rows use the cut to drop the last byte of a header.
Bytes resized(Bytes bytes, std::size_t size) {
  bytes.resize(size, 0);
  return bytes;
}

// Produces the header and its entry table without the slice contents, so the result ends right
// after the last entry and its length can be tested to the byte.
Bytes fatTable(const std::vector<CpuSlice>& slices, bool is64BitFat = false) {
  return BundleKit::fatHeader(slices, is64BitFat, /*withSlices=*/false);
}

// A fat header that declares `count` entries, padded with zeros to a full header read.
Bytes fatDeclaring(std::uint32_t count) {
  // No entry is written after the count, so the declared entries consist of zero padding. Rows
  // built this way test the count, not the entries.
  Bytes bytes;
  BundleKit::appendBigEndian(bytes, 0xCAFEBABE);
  BundleKit::appendBigEndian(bytes, count);
  return resized(bytes, MachO::headerBytes);
}

// A fat header as a writer with the wrong byte order would leave it: every field little-endian.
Bytes fatInReverseByteOrder(std::uint32_t magic) {
  // Written this way, 0xCAFEBABE starts with the bytes BE BA FE CA. The four fields take 16 bytes
  // and the rest up to 64 is zero, so the buffer is long enough for the one entry it declares and
  // length cannot be the reason for rejecting it.
  Bytes bytes;
  BundleKit::appendLittleEndian(bytes, magic);
  BundleKit::appendLittleEndian(bytes, 1);
  BundleKit::appendLittleEndian(bytes, BundleKit::sliceX86_64.cpuType);
  BundleKit::appendLittleEndian(bytes, BundleKit::sliceX86_64.cpuSubtype);
  return resized(bytes, 64);
}

// Must stay in step with sixteenArchs(): both alternate arm64 and x86_64 over eight passes, and
// one row compares them entry by entry.
std::vector<CpuSlice> sixteenSlices() {
  std::vector<CpuSlice> slices;
  for (int i = 0; i < 8; ++i) {
    slices.push_back(BundleKit::sliceArm64);
    slices.push_back(BundleKit::sliceX86_64);
  }
  return slices;
}

std::vector<Arch> sixteenArchs() {
  std::vector<Arch> archs;
  for (int i = 0; i < 8; ++i) {
    archs.push_back(Arch::arm64);
    archs.push_back(Arch::x86_64);
  }
  return archs;
}

// One row of input bytes and the list the reader should give; std::nullopt means the bytes are
// rejected.
struct HeaderCase {
  std::string name;
  Bytes bytes;
  Archs expected;
};

// The rows come in pairs around each length limit. A thin header needs 12 bytes: magic, CPU type
// and subtype at four bytes each. A fat table needs 8 bytes plus 20 for each entry, so two entries
// take 48, or plus 32 for each 64-bit entry, so two take 72. One byte less must give no list at
// all, not a shortened one.
const std::vector<HeaderCase>& headerCases() {
  // The raw thin rows fix how the subtype is read. The arm64e row stores 02 00 00 80, which is
  // 0x80000002 in little-endian order, so the high bit must not hide the 2 in the low byte. A low
  // byte of 1 is still plain arm64.
  static const std::vector<HeaderCase> cases = {
      {"ThinHeaderOf11Bytes", resized(BundleKit::thinHeader(BundleKit::sliceX86_64), 11), std::nullopt},
      {"ThinHeaderOf12Bytes", resized(BundleKit::thinHeader(BundleKit::sliceX86_64), 12),
       std::vector{Arch::x86_64}},

      {"ThinLittleEndianArm64e", {0xCF, 0xFA, 0xED, 0xFE, 0x0C, 0x00, 0x00, 0x01, 0x02, 0x00, 0x00, 0x80},
       std::vector{Arch::arm64e}},
      {"ThinArm64SubtypeLowByte1", {0xCF, 0xFA, 0xED, 0xFE, 0x0C, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00},
       std::vector{Arch::arm64}},
      {"ThinLittleEndianX86_64", {0xCF, 0xFA, 0xED, 0xFE, 0x07, 0x00, 0x00, 0x01, 0x03, 0x00, 0x00, 0x00},
       std::vector{Arch::x86_64}},
      {"Thin32BitLittleEndianI386", BundleKit::thinHeader(BundleKit::sliceI386, ByteOrder::little, false),
       std::vector{Arch::i386}},
      {"Thin32BitBigEndianPowerPC", {0xFE, 0xED, 0xFA, 0xCE, 0x00, 0x00, 0x00, 0x12, 0x00, 0x00, 0x00, 0x00},
       std::vector{Arch::ppc}},
      {"Thin64BitBigEndianPowerPC64", BundleKit::thinHeader(BundleKit::slicePowerPC64, ByteOrder::big, true),
       std::vector{Arch::ppc64}},
      {"Thin32BitArmIgnoresSubtype", BundleKit::thinHeader({12, 2}), std::vector{Arch::arm}},
      {"ThinArm64With32BitPointersIsUnknown", BundleKit::thinHeader({0x0200000C, 0}), std::vector{Arch::unknown}},

      {"FatTableOf47Bytes", resized(fatTable({BundleKit::sliceX86_64, BundleKit::sliceArm64}), 47), std::nullopt},
      {"FatTableOf48Bytes", fatTable({BundleKit::sliceX86_64, BundleKit::sliceArm64}),
       std::vector{Arch::x86_64, Arch::arm64}},
      {"Fat64TableOf71Bytes", resized(fatTable({BundleKit::sliceX86_64, BundleKit::sliceArm64e}, true), 71),
       std::nullopt},
      {"Fat64TableOf72Bytes", fatTable({BundleKit::sliceX86_64, BundleKit::sliceArm64e}, true),
       std::vector{Arch::x86_64, Arch::arm64e}},

      {"FatWith0Entries", fatDeclaring(0), std::nullopt},
      {"FatWith16EntriesKeepsOrderAndDuplicates", fatTable(sixteenSlices()), sixteenArchs()},
      {"FatWith17Entries", [] {
         // One entry more than the longest accepted table, which puts the limit between 16 and 17
         // entries. The table itself is complete, so only the count can cause the rejection.
         std::vector<CpuSlice> slices = sixteenSlices();
         slices.push_back(BundleKit::sliceArm64);
         return fatTable(slices);
       }(),
       std::nullopt},
      {"FatWith52EntriesThatFitInTheBuffer", fatDeclaring(52), std::nullopt},

      {"FatMagicReversed", fatInReverseByteOrder(0xCAFEBABE), std::nullopt},
      {"Fat64MagicReversed", fatInReverseByteOrder(0xCAFEBABF), std::nullopt},
      {"ShellScript", {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n', 'e', 'x', 'i', 't', '\n'}, std::nullopt},
  };
  return cases;
}

class MachOHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(MachOHeaderTest, ReadsArchitectures) {
  // Both sides go through describe(), so a failure prints the lists as text.
  EXPECT_EQ(describe(MachO::architectures(GetParam().bytes)), describe(GetParam().expected));
}

// The row name becomes part of the test name, so it must be unique within the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(MachO, MachOHeaderTest, ::testing::ValuesIn(headerCases()),
                         [](const auto& row) { return row.param.name; });

struct VerdictCase {
  std::string name;
  Archs archs;
  Verdict expected;
};

// Universal needs both x86_64 and an arm64 variant, whatever else is present. Either one alone
// gives intel or native, and a list with neither, such as 32-bit arm, is legacy. An empty list is
// judged like an absent one.
const std::vector<VerdictCase>& verdictCases() {
  static const std::vector<VerdictCase> cases = {
      {"Absent", std::nullopt, Verdict::unreadable},
      {"Empty", std::vector<Arch>{}, Verdict::unreadable},
      {"IntelOnly", std::vector{Arch::x86_64}, Verdict::intel},
      {"IntelBeside32BitIntel", std::vector{Arch::i386, Arch::x86_64}, Verdict::intel},
      {"Arm64", std::vector{Arch::arm64}, Verdict::native},
      {"Arm64e", std::vector{Arch::arm64e}, Verdict::native},
      {"IntelAndArm64e", std::vector{Arch::x86_64, Arch::arm64e}, Verdict::universal},
      {"PowerPCBesideIntelAndArm64", std::vector{Arch::ppc, Arch::x86_64, Arch::arm64}, Verdict::universal},
      {"Arm32BitIsNotAppleSilicon", std::vector{Arch::arm}, Verdict::legacy},
      {"OnlyUnknown", std::vector{Arch::unknown}, Verdict::legacy},
      {"MixOfOldArchitectures", std::vector{Arch::i386, Arch::ppc, Arch::ppc64, Arch::arm, Arch::unknown},
       Verdict::legacy},
  };
  return cases;
}

class MachOVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(MachOVerdictTest, JudgesArchitectures) {
  EXPECT_EQ(rawValue(MachO::verdict(GetParam().archs)), rawValue(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(MachO, MachOVerdictTest, ::testing::ValuesIn(verdictCases()),
                         [](const auto& row) { return row.param.name; });

// GoogleTest builds a new fixture object for each test, so files made in one test's tree belong to
// that test alone.
class MachOFileTest : public ::testing::Test {
protected:
  testing::TempTree tree;
};

TEST_F(MachOFileTest, ReadsOnlyTheStartOfALargeFatFile) {
  const Bytes image = BundleKit::fatHeader({BundleKit::sliceX86_64, BundleKit::sliceArm64});
  // Guards the premise of the test: an image no longer than one header read would pass without
  // covering a longer file.
  ASSERT_GT(image.size(), MachO::headerBytes);
  const std::string path = tree.file("Demo", std::string(image.begin(), image.end()));

  const auto result = MachO::architecturesOfFileAt(path);

  // Two layers are checked in order: first that reading worked, then the optional list inside,
  // which must not be reached through a failed result.
  ASSERT_TRUE(result.hasValue());
  EXPECT_EQ(describe(*result), "[x86_64, arm64]");
}

TEST_F(MachOFileTest, EmptyFileIsUnrecognisedNotAFailure) {
  const auto result = MachO::architecturesOfFileAt(tree.file("Empty", ""));

  ASSERT_TRUE(result.hasValue());
  EXPECT_EQ(describe(*result), "absent");
}

// The path is only named, not created, so opening it fails. The failure carries the errno value,
// which lets callers tell a missing file from one that is not Mach-O.
TEST_F(MachOFileTest, MissingFileIsAFailure) {
  const auto result = MachO::architecturesOfFileAt(tree.path("Missing"));

  ASSERT_FALSE(result.hasValue());
  EXPECT_EQ(result.error().code, ENOENT);
}

} // namespace
} // namespace orvane
