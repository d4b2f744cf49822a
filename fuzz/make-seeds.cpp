// Writes the seed corpora, one folder per fuzz target, from the same writers the test
// fixtures use: make-seeds [--large] <folder>. With --large, the property-list readers also
// get inputs of a few megabytes: large arrays and dictionaries, which once took quadratic time.
#include "BundleKit/BundleWriter.h"
#include "BundleKit/MachOImage.h"
#include "BundleKit/PlistShapes.h"
#include "MachO/MachO.h"
#include "Records/RecordsJson.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

using namespace orvane;
using namespace orvane::BundleKit;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// One object per target: creating it makes the folder, and each add() writes the next file,
// seed-0, seed-1 and so on. The count lives in the object, so a second Corpus for the same target
// would start again at seed-0.
class Corpus {
public:
  Corpus(const std::string& root, const std::string& target) : folder_(root + "/" + target) {
    makeDirectories(folder_);
  }
  void add(const Bytes& bytes) { writeFile(folder_ + "/seed-" + std::to_string(count_++), bytes); }
  void add(std::string_view text) { add(bytesOf(text)); }

private:
  std::string folder_;
  int count_ = 0;
};

// Cuts the bytes at `size` or fills up to it with zeros; the argument is a copy, so the caller's
// bytes stay whole.
Bytes resized(Bytes bytes, std::size_t size) {
  bytes.resize(size, 0);
  return bytes;
}

// The order counts, because main() picks headers for the inspection seeds by index. The seven
// slices give four headers each (0 to 27), the two universal forms four each (28 to 35), and three
// odd sizes follow, 39 in all.
std::vector<Bytes> machOHeaders() {
  const std::vector<CpuSlice> slices = {sliceX86_64, sliceArm64, sliceArm64e, sliceI386, slicePowerPC, slicePowerPC64, sliceArm};
  std::vector<Bytes> headers;
  for (const CpuSlice slice : slices) {
    for (const ByteOrder order : {ByteOrder::little, ByteOrder::big}) {
      headers.push_back(thinHeader(slice, order, true));
      headers.push_back(thinHeader(slice, order, false));
    }
  }
  for (const bool is64BitFat : {false, true}) {
    const Bytes universal = fatHeader({sliceX86_64, sliceArm64}, is64BitFat, false);
    headers.push_back(universal);
    headers.push_back(fatHeader({sliceArm64e, sliceX86_64, sliceI386}, is64BitFat, false));
    // Either side of the table's end.
    headers.push_back(resized(universal, universal.size() - 1));
    // Ends 16 bytes past MachO::headerBytes whatever length fatHeader() returned, as resized()
    // both cuts and pads.
    headers.push_back(resized(universal, MachO::headerBytes + 16));
  }
  const Bytes thin = thinHeader(sliceArm64);
  headers.push_back(resized(thin, 11));
  headers.push_back(resized(thin, 12));
  // A universal header that announces 200 entries, with zeros where the entries would be.
  Bytes manyEntries;
  appendBigEndian(manyEntries, 0xCAFEBABE);
  appendBigEndian(manyEntries, 200);
  headers.push_back(resized(manyEntries, MachO::headerBytes));
  return headers;
}

InfoPlist sampleInfo(bool withComponents) {
  InfoPlist info;
  info.set("CFBundleExecutable", "Fuzz")
      .set("CFBundleName", "Demo Synth")
      .set("CFBundleIdentifier", "com.example-audio.demosynth")
      .set("CFBundleShortVersionString", " 1.2.3 ")
      .set("CFBundleVersion", "1.2,3")
      .set("NSHumanReadableCopyright", "Copyright (c) 2019-2023 Example Audio GmbH. All rights reserved.")
      .set("CFBundleGetInfoString", "Demo Synth 1.0, Copyright 2020 Example Audio Ltd")
      .setInteger("Count", 7);
  if (withComponents) info.setAudioComponents({"Example Audio: Demo Synth", "Other"});
  return info;
}

// Gives six lists, each InfoPlist once as XML and once as binary, so XML sits at the even indexes
// and binary at the odd ones.
std::vector<Bytes> infoPlists() {
  std::vector<Bytes> plists;
  for (const bool withComponents : {false, true}) {
    const InfoPlist info = sampleInfo(withComponents);
    plists.push_back(bytesOf(info.xml()));
    plists.push_back(info.binary());
  }
  InfoPlist other;
  other.set("CFBundleExecutable", "Elsewhere").padTo(2048);
  plists.push_back(bytesOf(other.xml()));
  plists.push_back(other.binary());
  return plists;
}

// Some literals are split in two because a hex escape takes in every hex digit that follows:
// "\x93" joined to "2021" would be read as one oversized escape, and the E of "Example" or the A
// of "Audio" would be swallowed too.
const std::vector<std::string> copyrights = {
    "Copyright (c) 2019-2023 Example Audio GmbH. All rights reserved.",
    "\xC2\xA9 2021 by Sample Sound Labs, Inc. All rights reserved.",
    "COPYRIGHT 2020 EXAMPLE AUDIO INC.",
    "Copyright \xD9\xA2\xD9\xA0\xD9\xA2\xD9\xA3 Example Audio",
    "\xC2\xA9 2020 Example Audio \xE2\x84\xAA\xE2\x84\xAA",
    "\xC2\xA9 2020 Example Audio B.V.",
    "\xC2\xA9 2020 Beispiel Ton GmbH alle Rechte vorbehalten",
    "\xC2\xA9 2020 Example\rAll rights reserved\r",
    "\xC2\xA9 2019\xE2\x80\x93" "2021, 2022 \xE2\x80\x94 2023 Example Audio",
    "\xC2\xA9 2020 Example Audio\r\nDemo Synth",
    "\xC2\xA9 2020 Example.\xCC\x81 Audio",
    "\xC2\xA9\xC2\xA0" "2020\xE2\x80\x83" "Example \t\xC2\xA0" "Audio\xE2\x80\xA9",
    "(C) 2018 XY",
};

// Designated initializers must follow the order in which Plugin declares its members, so a new
// field goes in at its declared place.
Plugin samplePlugin() {
  return Plugin{.path = "/Library/Audio/Plug-Ins/Components/Demo.component",
                .bundleName = "Demo.component",
                .name = "Demo Synth",
                .format = PluginFormat::au,
                .vendor = "Example Audio",
                .version = "1.2.3",
                .identifier = "com.example.demo",
                .executable = "Demo",
                .archs = std::vector<Arch>{Arch::x86_64, Arch::arm64},
                .verdict = Verdict::universal,
                .siblings = {Sibling{.format = PluginFormat::vst3, .verdict = Verdict::intel}}};
}

// Large enough to cost a quadratic reader seconds, near the node cap, and within a -max_len
// of 4 MB.
std::vector<Bytes> largePlists() {
  return {binaryWithLargeArrays(60000), bytesOf(xmlWithManyKeys(60000)), bytesOf(xmlWithLargeArray(20000))};
}

} // namespace

int main(int argc, char** argv) {
  // The flag counts only as the first of two arguments. The folder is the last argument in both
  // forms, hence argv[argc - 1] below.
  const bool large = argc == 3 && std::string_view(argv[1]) == "--large";
  if (argc != 2 && !large) {
    std::fprintf(stderr, "usage: make-seeds [--large] <folder>\n");
    return 1;
  }
  // An exception from building or writing ends as one line on stderr and status 1; seeds written
  // before it stay on disk.
  try {
    const std::string root = argv[argc - 1];
    const std::vector<Bytes> headers = machOHeaders();
    std::vector<Bytes> plists = infoPlists();
    if (large) {
      // Added after the six ordinary lists, so those keep their file names and their paired
      // headers with or without --large. The inspection corpus loops over the same vector and gets
      // the large ones as well.
      for (Bytes& plist : largePlists()) plists.push_back(std::move(plist));
    }

    Corpus machO(root, "MachOHeaderFuzzer");
    for (const Bytes& header : headers) machO.add(header);

    Corpus propertyList(root, "PropertyListFuzzer");
    for (const Bytes& plist : plists) propertyList.add(plist);

    Corpus differential(root, "PlistDifferentialFuzzer");
    for (const Bytes& plist : plists) differential.add(plist);
    // These follow the shared lists, as seed-6 to seed-69, or seed-9 to seed-72 with --large.
    for (std::uint32_t seed = 0; seed < 64; ++seed) differential.add(randomXmlPlist(seed));

    Corpus inspection(root, "InspectionFuzzer");
    for (std::size_t i = 0; i < plists.size(); ++i) {
      const Bytes& plist = plists[i];
      // Steps of 7 spread the few lists over the 39 headers: lists 0 to 5 take headers 0, 7, 14,
      // 21, 28 and 35, and list 6 wraps round to 3. As 7 and 39 share no factor, no header repeats
      // before all are used.
      const Bytes& header = headers[(i * 7) % headers.size()];
      Bytes input;
      // The length comes first so that the reader can tell where the list stops and the header
      // starts. A list of 300 bytes begins with 2C 01 00 00.
      appendLittleEndian(input, static_cast<std::uint32_t>(plist.size()));
      input.insert(input.end(), plist.begin(), plist.end());
      input.insert(input.end(), header.begin(), header.end());
      inspection.add(input);
    }

    Corpus vendor(root, "VendorFuzzer");
    for (const std::string& text : copyrights) vendor.add(std::string(1, '\0') + text);
    // Starts with a byte other than 0, so it takes the dictionary branch. The literal is split
    // because "\x02c" would be read as one escape.
    vendor.add("\x01\x02" "com.example-audio.demosynth\x03\x01");

    Corpus records(root, "RecordsJsonFuzzer");
    Plugin plugin = samplePlugin();
    records.add(*dumpJson(toJson(plugin), -1));
    // No architectures goes with the unreadable verdict, the same pairing the Mach-O header fuzzer
    // insists on, so the three changes belong together.
    plugin.archs.reset();
    plugin.vendor.reset();
    plugin.verdict = Verdict::unreadable;
    plugin.problem = "Demo is not a Mach-O binary";
    // An indent of 2 spreads the text over several lines, where -1 keeps it on one, so the corpus
    // holds both layouts.
    records.add(*dumpJson(toJson(plugin), 2));
    const std::vector<ScanRoot> roots = {{"/Library/Audio/Plug-Ins", true, true}, {"~/Music/Plug-Ins", false, false}};
    records.add(*dumpJson(toJson(roots), -1));
    // A single root is an object, not an array, so it reaches scanRootFromJson, while the seed
    // before it suits scanRootsFromJson.
    records.add(*dumpJson(toJson(roots.front()), -1));
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    return 1;
  }
}
