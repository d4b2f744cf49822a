/*
 * Builds a plugin tree on disk from one seeded number stream. writeTree first draws the vendors,
 * then loops: it picks a vendor, invents a family, chooses its formats, gives the members their
 * binaries and plists, and has TreeWriter put one bundle on disk per member. A single Random is
 * passed by reference through these steps, so the order of draws is part of the result: adding,
 * removing or moving one changes what comes after it. TreeWriter raises the bundle count that ends
 * the loop, and families point into the vendor list, which must stay unchanged while they are
 * used.
 */
#include "BenchTree.h"

#include "BundleKit/BundleWriter.h"
#include "BundleKit/MachOImage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace orvane::BenchTree {

namespace {

using BundleKit::InfoPlist;
using BundleKit::PlistForm;

// splitmix64: the same numbers with every compiler and standard library, which <random>'s
// distributions do not promise.
class Random {
public:
  // The seed is the whole state, so equal seeds replay the same sequence. Explicit, so that a
  // plain number is not turned into a generator by accident.
  explicit Random(std::uint64_t seed) : state_(seed) {}

  // Steps the state by a fixed odd constant and scrambles a copy. The unsigned arithmetic wraps by
  // definition, which the algorithm relies on.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Gives 0 to bound - 1. A bound of 0 would divide by zero, so callers need a non-empty range.
  // The remainder favours low values slightly, which is negligible for bounds this far below 2^64.
  std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }
  // Both ends are included: between(1999, 2021) takes the remainder by 23 and adds 0 to 22. It
  // needs low <= high, and the full 64-bit range would wrap the divisor to 0.
  std::uint64_t between(std::uint64_t low, std::uint64_t high) { return low + next() % (high - low + 1); }
  // chance(15) is true for the remainders 0 to 14, so 0 is never true and 100 always is. It uses
  // up one draw either way.
  bool chance(unsigned percent) { return next() % 100 < percent; }
  template <typename T, std::size_t n> const T& pick(const std::array<T, n>& items) { return items[below(n)]; }

private:
  std::uint64_t state_;
};

enum class Format { vst2, vst3, au, clap, aax };

// The parts of a bundle's path and identifier that depend on its format alone.
struct FormatInfo {
  const char* extension;
  const char* folder;
  const char* tag; ///< last identifier component
};

FormatInfo info(Format format) {
  switch (format) {
  case Format::vst2: return {"vst", "VST", "vst"};
  case Format::vst3: return {"vst3", "VST3", "vst3"};
  case Format::au: return {"component", "Components", "audiounit"};
  case Format::clap: return {"clap", "CLAP", "clap"};
  // The folder stays empty because TreeWriter::write uses a fixed path for this format and never
  // reads it.
  case Format::aax: return {"aaxplugin", "", "aax"};
  }
  return {"", "", ""};
}

// The kinds up to legacyFat are described by header bytes from image(). The last four get an empty
// image there, and TreeWriter::write deals with them separately, so a new kind needs a place in
// one of the two.
enum class Binary {
  universal, universal64, universalArm64e, native, nativeArm64e, intel, i386, powerPC, legacyFat,
  script, emptyFile, missing, twoFiles,
};

// broken leaves a truncated XML file and none leaves no Info.plist; neither is counted in
// binaryPlists.
enum class PlistKind { present, broken, none };

enum class CopyrightStyle { humanReadable, infoString, buildVersion, identifierOnly };

// Habits drawn once per maker and applied to its families, so that bundles from one vendor
// resemble each other.
struct Vendor {
  std::string name;
  std::string identifierPrefix; ///< e.g. "com.korvel-audio"
  std::string company;          ///< a legal suffix such as "GmbH", or empty
  CopyrightStyle style = CopyrightStyle::humanReadable;
  unsigned firstYear = 2010;
  bool isOld = false;
  bool usesFolders = false;
  bool prefersBinaryPlists = false;
  // Shortens the executable's name to lower-case letters and digits, and also adds " x64" to the
  // file name of VST2 bundles.
  bool usesCompactExecutableNames = false;
};

struct Member {
  Format format = Format::vst3;
  Binary binary = Binary::universal;
  PlistKind plist = PlistKind::present;
};

struct Family {
  std::string name;
  // Not owned: points into the vector held by writeTree. It must be set before assignVerdicts or
  // TreeWriter::write, which dereference it unchecked.
  const Vendor* vendor = nullptr;
  std::string version;
  // Holds for the whole family except its AAX member, whose location is the same for both values.
  bool isInUserLibrary = false;
  std::vector<Member> members;
};

// "Velvet Delay MkII" becomes "velvetdelaymkii" and "2.4.11" becomes "2411". It serves as
// uniqueness key, identifier component, compact executable name and CFBundleVersion, so a change
// here shows in all four.
std::string lowerAlphanumeric(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // The cast to unsigned char matters: passing a negative char to isalnum or tolower is
    // undefined.
    if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// Unlike lowerAlphanumeric it keeps word breaks: "Zoradel Signal Works" becomes
// "zoradel-signal-works", ready for a reverse-domain identifier.
std::string slug(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == ' ') out += '-';
    else if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

std::vector<Vendor> makeVendors(std::size_t count, Random& random) {
  // Odd compounds, so that no generated maker shares a real one's name.
  static constexpr std::array<std::string_view, 24> starts = {
      "Zor",  "Quel", "Vasp", "Thrin", "Oxu",  "Plov", "Yeld", "Krin", "Brast", "Ulm",  "Drev", "Fosk",
      "Gled", "Hurn", "Jask", "Morv",  "Nesk", "Prax", "Skeld", "Trov", "Vorn",  "Wrask", "Ylv", "Zant"};
  static constexpr std::array<std::string_view, 20> ends = {"adel", "imor", "ethu", "ovin", "askel", "urne", "iphet",
                                                            "ondra", "elmek", "ithra", "obrin", "aster", "uvek",
                                                            "enthal", "ivro", "oskel", "arnet", "umbra", "eldin",
                                                            "ophir"};
  static constexpr std::array<std::string_view, 10> kinds = {"Audio", "Sound",     "DSP",     "Labs",
                                                             "Instruments", "Audioworks", "Music", "Acoustics",
                                                             "Devices",     "Signal Works"};
  // Repeated entries act as weights: two empty strings in eight leave a quarter of the vendors
  // without a legal suffix, and "com" fills half of the domain list below.
  static constexpr std::array<std::string_view, 8> companies = {"GmbH", "Inc.", "Ltd", "LLC", "AB", "", "", "Oy"};
  static constexpr std::array<std::string_view, 6> domains = {"com", "com", "com", "de", "uk", "io"};
  std::vector<Vendor> vendors;
  std::unordered_set<std::string> names;
  // Each round adds exactly one vendor, duplicates included, so the loop ends even when count
  // exceeds the 4,800 possible word combinations.
  while (vendors.size() < count) {
    Vendor vendor;
    vendor.name = std::string(random.pick(starts)) + std::string(random.pick(ends)) + " " + std::string(random.pick(kinds));
    // A repeated name gets the current vendor count appended, such as "Zoradel Audio 37". The word
    // lists hold no digits and the count grows every round, so the longer name is new. This must
    // happen before the identifier is derived from the name.
    if (!names.insert(vendor.name).second) {
      vendor.name.append(" ").append(std::to_string(vendors.size()));
      names.insert(vendor.name);
    }
    vendor.identifierPrefix = std::string(random.pick(domains)) + "." + slug(vendor.name);
    vendor.company = random.pick(companies);
    // One roll against cumulative limits: 70% humanReadable, 12% infoString, 6% buildVersion and
    // 12% identifierOnly.
    const std::size_t style = random.below(100);
    vendor.style = style < 70   ? CopyrightStyle::humanReadable
                   : style < 82 ? CopyrightStyle::infoString
                   : style < 88 ? CopyrightStyle::buildVersion
                                : CopyrightStyle::identifierOnly;
    vendor.firstYear = static_cast<unsigned>(random.between(1999, 2021));
    vendor.isOld = random.chance(15);
    vendor.usesFolders = random.chance(30);
    vendor.prefersBinaryPlists = random.chance(35);
    vendor.usesCompactExecutableNames = random.chance(20);
    vendors.push_back(std::move(vendor));
  }
  return vendors;
}

// Returns a name whose lower-case alphanumeric form is not yet in keys, and records it there.
// Comparing that form rather than the name itself keeps identifiers and compact executable names
// distinct between families too.
std::string familyName(Random& random, std::unordered_set<std::string>& keys, std::size_t serial) {
  static constexpr std::array<std::string_view, 50> adjectives = {
      "Velvet", "Copper", "Glass",   "Amber",  "Iron",    "Silver", "Hollow", "Frost",  "Ember",  "Lunar",
      "Solar",  "Dusty",  "Golden",  "Crystal", "Rusty",  "Misty",  "Quiet",  "Wild",   "Deep",   "Bright",
      "Dark",   "Warm",   "Cold",    "Twin",   "Tiny",    "Grand",  "Royal",  "Vintage", "Analog", "Digital",
      "Neon",   "Cosmic", "Ocean",   "Desert", "Forest",  "Urban",  "Paper",  "Marble", "Cobalt", "Scarlet",
      "Violet", "Ivory",  "Jade",    "Onyx",   "Opal",    "Slate",  "Cedar",  "Willow", "Hazel",  "Maple"};
  static constexpr std::array<std::string_view, 40> nouns = {
      "Delay",  "Reverb", "Chorus",  "Flanger", "Phaser",  "Compressor", "Limiter",   "Gate",    "EQ",        "Saturator",
      "Drive",  "Fuzz",   "Tremolo", "Vibrato", "Echo",    "Verb",       "Synth",     "Piano",   "Organ",     "Strings",
      "Bass",   "Drums",  "Pad",     "Lead",    "Bells",   "Choir",      "Filter",    "Shaper",  "Crusher",   "Widener",
      "Tuner",  "Meter",  "Looper",  "Sampler", "Granulator", "Vocoder", "Exciter",   "Maximizer", "Transient", "Clipper"};
  static constexpr std::array<std::string_view, 14> suffixes = {"", "", "", "", "2", "3", "Pro", "MkII", "SE",
                                                                "X", "Lite", "Classic", "Studio", "Plus"};
  // Random retries suffice while most combinations are free. The limit keeps a nearly full set
  // from looping for long before the numbered fallback takes over.
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string name = std::string(random.pick(adjectives)) + " " + std::string(random.pick(nouns));
    const std::string_view suffix = random.pick(suffixes);
    if (!suffix.empty()) name.append(" ").append(suffix);
    if (keys.insert(lowerAlphanumeric(name)).second) return name;
  }
  // The word lists run out near 20,000 families; a serial number keeps names apart beyond.
  std::string name = std::string(random.pick(adjectives)) + " " + std::string(random.pick(nouns)) + " " +
                     std::to_string(serial);
  while (!keys.insert(lowerAlphanumeric(name)).second) name += "b";
  return name;
}

// No list repeats a format, so the members of a family differ in extension and cannot overwrite
// each other. Order matters as well: writeTree cuts the list from the end when the bundle count is
// nearly reached.
std::vector<Format> formatSet(Random& random, const Vendor& vendor) {
  using enum Format;
  const std::size_t roll = random.below(100);
  if (vendor.isOld) {
    if (roll < 40) return {vst2, au};
    if (roll < 65) return {vst2, vst3, au};
    if (roll < 85) return {vst2};
    return {vst2, vst3, au, aax};
  }
  if (roll < 35) return {vst2, vst3, au, aax};
  if (roll < 55) return {vst3, au};
  if (roll < 75) return {vst2, vst3, au};
  if (roll < 83) return {vst3, au, clap};
  if (roll < 90) return {vst2, vst3, au, aax, clap};
  if (roll < 95) return {au};
  return {vst2};
}

Binary universalKind(Random& random) {
  const std::size_t roll = random.below(100);
  return roll < 75 ? Binary::universal : roll < 90 ? Binary::universalArm64e : Binary::universal64;
}

// 55% i386, 20% PowerPC alone, and 25% a fat file holding both.
Binary legacyKind(Random& random) {
  const std::size_t roll = random.below(100);
  return roll < 55 ? Binary::i386 : roll < 75 ? Binary::powerPC : Binary::legacyFat;
}

// A mix of verdicts like a studio machine's: mostly universal, some Intel copies beside
// universal ones, a tail of Intel-only, 32-bit and broken bundles. Old vendors lean Intel.
void assignVerdicts(Family& family, Random& random) {
  enum class Scenario { universal, native, coveredIntel, coveredLegacy, allIntel, legacy, unreadable };
  const std::size_t roll = random.below(100);
  Scenario scenario = Scenario::universal;
  // The limits are cumulative. A roll of 50 means allIntel for an old vendor, whose band runs from
  // 45 to 74, but universal for the others, whose first band ends at 67.
  if (family.vendor->isOld) {
    scenario = roll < 25   ? Scenario::universal
               : roll < 45 ? Scenario::coveredIntel
               : roll < 75 ? Scenario::allIntel
               : roll < 90 ? Scenario::legacy
                           : Scenario::unreadable;
  } else {
    scenario = roll < 68   ? Scenario::universal
               : roll < 70 ? Scenario::coveredLegacy
               : roll < 78 ? Scenario::native
               : roll < 86 ? Scenario::coveredIntel
               : roll < 92 ? Scenario::allIntel
               : roll < 95 ? Scenario::legacy
                           : Scenario::unreadable;
  }
  // Picks the VST2 member, or the first one if there is none. In a family with a single member
  // that member is the odd one, so a covered scenario then leaves no universal copy beside it.
  std::size_t odd = 0; // the member that differs from the rest
  for (std::size_t i = 0; i < family.members.size(); ++i) {
    if (family.members[i].format == Format::vst2) odd = i;
  }
  // Needs at least one member, which writeTree guarantees. The draw is made in every scenario but
  // used only by unreadable.
  const std::size_t broken = random.below(family.members.size());
  const std::size_t problem = random.below(6);
  for (std::size_t i = 0; i < family.members.size(); ++i) {
    Member& member = family.members[i];
    const bool isOldFormat = member.format == Format::vst2 || member.format == Format::au;
    switch (scenario) {
    case Scenario::universal: member.binary = universalKind(random); break;
    case Scenario::native: member.binary = random.chance(70) ? Binary::native : Binary::nativeArm64e; break;
    case Scenario::coveredIntel: member.binary = i == odd ? Binary::intel : universalKind(random); break;
    case Scenario::coveredLegacy: member.binary = i == odd ? legacyKind(random) : universalKind(random); break;
    case Scenario::allIntel: member.binary = Binary::intel; break;
    // Only VST2 and Audio Unit members become 32-bit or PowerPC here; the newer formats and AAX
    // get a 64-bit Intel binary.
    case Scenario::legacy: member.binary = isOldFormat ? legacyKind(random) : Binary::intel; break;
    case Scenario::unreadable:
      member.binary = universalKind(random);
      // Exactly one member is damaged; its siblings keep the universal binary just assigned.
      // Problems 0 to 3 replace the binary, 4 and 5 the plist.
      if (i != broken) break;
      switch (problem) {
      case 0: member.binary = Binary::script; break;
      case 1: member.binary = Binary::emptyFile; break;
      case 2: member.binary = Binary::missing; break;
      case 3: member.binary = Binary::twoFiles; break;
      case 4: member.plist = PlistKind::broken; break;
      default: member.plist = PlistKind::none; break;
      }
      break;
    }
  }
}

// The remainder of the year by 3 picks the wording, without a draw. For a GmbH founded in 2010,
// 2013 gives "© 2010-2013 Zoradel Audio GmbH. All rights reserved.", while 2011 gives the plain
// "(c)" form.
std::string copyright(const Vendor& vendor, unsigned year) {
  const std::string holder = vendor.company.empty() ? vendor.name
                             : vendor.company == "Inc." ? vendor.name + ", Inc."
                                                        : vendor.name + " " + vendor.company;
  // A holder ending in "Inc." already supplies the full stop, so a second one is avoided.
  const std::string reserved = holder.ends_with('.') ? " All rights reserved." : ". All rights reserved.";
  switch (year % 3) {
  case 0: return "© " + std::to_string(vendor.firstYear) + "-" + std::to_string(year) + " " + holder + reserved;
  case 1: return "Copyright (c) " + std::to_string(year) + " " + holder;
  default: return "Copyright © " + std::to_string(year) + " " + holder + reserved;
  }
}

// Xcode's keys, then preset folders, until the XML form is about `target` bytes long. Sizes are
// estimated from libplist's layout ("\t<key>…</key>\n\t<string>…</string>\n", 32 bytes beside
// the text) so the dictionary is serialised only once here.
void padInfo(InfoPlist& plist, std::size_t target, const Family& family) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> xcodeKeys = {{
      {"BuildMachineOSBuild", "23F79"},
      {"DTCompiler", "com.apple.compilers.llvm.clang.1_0"},
      {"DTPlatformBuild", "15F31d"},
      {"DTPlatformName", "macosx"},
      {"DTPlatformVersion", "14.5"},
      {"DTSDKBuild", "23F73"},
      {"DTSDKName", "macosx14.5"},
      {"DTXcode", "1540"},
      {"DTXcodeBuild", "15F31d"},
      {"LSMinimumSystemVersion", "10.13"},
  }};
  // Measured once; add() then keeps the running estimate, so both loops depend on every entry
  // going through it.
  std::size_t size = plist.xml().size();
  auto add = [&](std::string key, std::string value) {
    size += 32 + key.size() + value.size();
    plist.set(std::move(key), std::move(value));
  };
  for (const auto& [key, value] : xcodeKeys) {
    if (size >= target) return;
    add(std::string(key), std::string(value));
  }
  // Goes past the target by less than one entry. For "Zoradel Audio" and "Velvet Delay", with the
  // prefix "com.zoradel-audio", bank 1 counts 32 + 31 + 57 = 120 bytes.
  for (int bank = 1; size < target; ++bank) {
    add(family.vendor->identifierPrefix + ".presets.bank" + std::to_string(bank),
        "~/Music/" + family.vendor->name + "/" + family.name + "/Presets/Factory Bank " + std::to_string(bank));
  }
}

// `isBinary`: the binary form comes out about a fifth shorter than the XML one, so it is padded
// further to land in the same 1–4 KB on disk.
InfoPlist makeInfo(const Family& family, const Member& member, const std::string& executable, bool isBinary,
                   Random& random) {
  const Vendor& vendor = *family.vendor;
  const FormatInfo format = info(member.format);
  const unsigned year = vendor.firstYear + static_cast<unsigned>(random.below(4));
  InfoPlist plist;
  plist.set("CFBundleDevelopmentRegion", "English")
      .set("CFBundleExecutable", executable)
      .set("CFBundleIdentifier", vendor.identifierPrefix + "." + lowerAlphanumeric(family.name) + "." + format.tag)
      .set("CFBundleInfoDictionaryVersion", "6.0")
      .set("CFBundleName", family.name)
      .set("CFBundlePackageType", member.format == Format::aax ? "TDMw" : "BNDL")
      .set("CFBundleSignature", "????");
  switch (vendor.style) {
  case CopyrightStyle::humanReadable:
    plist.set("CFBundleShortVersionString", family.version)
        .set("CFBundleVersion", lowerAlphanumeric(family.version))
        .set("NSHumanReadableCopyright", copyright(vendor, year));
    break;
  case CopyrightStyle::infoString:
    plist.set("CFBundleShortVersionString", family.version)
        .set("CFBundleVersion", lowerAlphanumeric(family.version))
        .set("CFBundleGetInfoString",
             family.name + " " + family.version + ", Copyright " + std::to_string(year) + " " + vendor.name);
    break;
  case CopyrightStyle::buildVersion:
    // No CFBundleShortVersionString in this style: a reader has to take the version from the front
    // of "2.4.11, (c) 2013 Zoradel Audio".
    plist.set("CFBundleVersion", family.version + ", (c) " + std::to_string(year) + " " + vendor.name);
    break;
  case CopyrightStyle::identifierOnly:
    plist.set("CFBundleShortVersionString", family.version).set("CFBundleVersion", lowerAlphanumeric(family.version));
    break;
  }
  if (member.format == Format::au) {
    std::vector<std::string> components{vendor.name + ": " + family.name};
    if (random.chance(30)) components.push_back(vendor.name + ": " + family.name + " (Mono)");
    plist.setAudioComponents(std::move(components));
  }
  const auto target = static_cast<std::size_t>(random.between(1024, 4096));
  // 4096 becomes 5120 for the binary form, which a fifth less brings back to about 4096.
  padInfo(plist, isBinary ? target * 5 / 4 : target, family);
  return plist;
}

// The leading bytes and the full length are kept apart, so an executable of many megabytes needs
// only its header in memory. An empty header means there is no regular executable to write.
struct Image {
  std::vector<std::uint8_t> header;
  std::uint64_t size = 0;
};

Image image(Binary binary, std::uint64_t sliceSize) {
  using namespace BundleKit;
  // sliceSize counts for one architecture; the total comes from fatLayout, as the slices share the
  // file with the table. The same size goes to both calls so that table and length agree.
  auto fat = [sliceSize](std::vector<CpuSlice> slices, bool is64BitFat) {
    const std::uint64_t size = fatLayout(slices.size(), sliceSize).imageSize;
    return Image{fatHeaderTable(slices, sliceSize, is64BitFat), size};
  };
  switch (binary) {
  case Binary::universal: return fat({sliceX86_64, sliceArm64}, false);
  case Binary::universal64: return fat({sliceX86_64, sliceArm64}, true);
  case Binary::universalArm64e: return fat({sliceX86_64, sliceArm64e}, false);
  case Binary::legacyFat: return fat({slicePowerPC, sliceI386}, false);
  case Binary::native: return {thinHeader(sliceArm64), sliceSize};
  case Binary::nativeArm64e: return {thinHeader(sliceArm64e), sliceSize};
  case Binary::intel: return {thinHeader(sliceX86_64), sliceSize};
  case Binary::i386: return {thinHeader(sliceI386, ByteOrder::little, false), sliceSize};
  case Binary::powerPC: return {thinHeader(slicePowerPC, ByteOrder::big, false), sliceSize};
  case Binary::script:
  case Binary::emptyFile:
  case Binary::missing:
  case Binary::twoFiles: break;
  }
  return {};
}

class TreeWriter {
public:
  TreeWriter(std::string folder, Random& random) : folder_(std::move(folder)), random_(random) {}

  // Writes one bundle and raises the counts. The draws for slice size, plist form and plist
  // content happen for damaged members too.
  void write(const Family& family, const Member& member, TreeCounts& counts) {
    const Vendor& vendor = *family.vendor;
    const FormatInfo format = info(member.format);
    std::string parent = member.format == Format::aax ? "Library/Application Support/Avid/Audio/Plug-Ins"
                         : family.isInUserLibrary    ? "Users/studio/Library/Audio/Plug-Ins/" + std::string(format.folder)
                                                     : "Library/Audio/Plug-Ins/" + std::string(format.folder);
    // Audio Units sit flat in Components; other formats often get a vendor folder.
    const bool isInVendorFolder = vendor.usesFolders && member.format != Format::au;
    if (isInVendorFolder) parent += "/" + vendor.name;
    // Must come before the bundle is written, and may use a draw for the licence text on the first
    // visit to a vendor folder.
    makeFolder(parent, isInVendorFolder);
    std::string fileName = family.name;
    // The bundle's name may thus differ from both CFBundleName and the executable: "Velvet Delay
    // x64.vst" holds "velvetdelay".
    if (member.format == Format::vst2 && vendor.usesCompactExecutableNames) fileName += " x64";
    const std::string bundle = folder_ + "/" + parent + "/" + fileName + "." + format.extension;
    const std::string executable = vendor.usesCompactExecutableNames ? lowerAlphanumeric(family.name) : family.name;
    // Whole megabytes plus up to 1023 KB, so sizes vary but stay multiples of 1024: 2 MB and 512
    // KB give 2,621,440 bytes.
    const std::uint64_t sliceSize =
        random_.between(2, member.format == Format::aax ? 64 : 40) * 1024 * 1024 + random_.between(0, 1023) * 1024;

    BundleKit::BundleLayout layout;
    layout.bundlePath = bundle;
    // The inequality flips the vendor's habit in one case of ten: 90% binary for those who prefer
    // it, 10% for the rest.
    const bool isBinary = vendor.prefersBinaryPlists != random_.chance(10);
    const InfoPlist plist = makeInfo(family, member, executable, isBinary, random_);
    if (member.plist == PlistKind::present) {
      layout.info = plist;
      layout.form = isBinary ? PlistForm::binary : PlistForm::xml;
      if (isBinary) ++counts.binaryPlists;
    }
    const Image exe = image(member.binary, sliceSize);
    // For the four kinds without an image the layout's executable fields stay at their defaults,
    // while CFBundleExecutable in the plist still names the file.
    if (!exe.header.empty()) {
      layout.executableName = executable;
      layout.executable = exe.header;
      layout.executableSize = exe.size;
    }
    BundleKit::writeBundle(layout);
    const std::string macOS = bundle + "/Contents/MacOS/";
    if (member.plist == PlistKind::broken) {
      // An installer that stopped half-way through the file.
      const std::string xml = plist.xml();
      // Half of the XML is written even if the binary form was drawn, so the text breaks off
      // before its closing tags.
      BundleKit::writeFile(bundle + "/Contents/Info.plist", std::string_view(xml).substr(0, xml.size() / 2));
    }
    switch (member.binary) {
    case Binary::script:
      BundleKit::writeFile(macOS + executable, std::string_view("#!/bin/sh\nexec \"$(dirname \"$0\")/helper\" \"$@\"\n"), 0755);
      break;
    case Binary::emptyFile: BundleKit::writeFile(macOS + executable, std::string_view(), 0755); break;
    // Two thin files with suffixes, neither matching the name in CFBundleExecutable.
    case Binary::twoFiles:
      BundleKit::writeSparseExecutable(macOS + executable + "_x86_64", BundleKit::thinHeader(BundleKit::sliceX86_64), sliceSize);
      BundleKit::writeSparseExecutable(macOS + executable + "_arm64", BundleKit::thinHeader(BundleKit::sliceArm64), sliceSize);
      break;
    default: break;
    }
    // writeTree's loop ends on this count, so it must rise once per call.
    ++counts.bundles;
  }

private:
  // Each folder gets Finder's hidden file, and vendor folders a licence text, as on a Mac.
  void makeFolder(const std::string& relative, bool isVendorFolder) {
    // Shared folders are set up on first use only; later bundles skip the file writes and the
    // licence draw.
    if (!folders_.insert(relative).second) return;
    const std::string path = folder_ + "/" + relative;
    BundleKit::makeDirectories(path);
    // The explicit length is needed because the text starts with a zero byte, where a plain C
    // string would end.
    BundleKit::writeFile(path + "/.DS_Store", std::string_view("\0\0\0\1Bud1", 8));
    if (isVendorFolder && random_.chance(40)) {
      BundleKit::writeFile(path + "/License.txt", std::string_view("End user licence agreement.\n"));
    }
  }

  std::string folder_;
  // The generator of writeTree, not a copy: drawing from a copy would repeat numbers. It must
  // outlive the writer.
  Random& random_;
  std::set<std::string> folders_;
};

} // namespace

TreeCounts writeTree(const std::string& folder, std::size_t bundleCount, std::uint64_t seed) {
  Random random(seed);
  // About sixty bundles per vendor, as a large studio has.
  const std::vector<Vendor> vendors = makeVendors(std::max<std::size_t>(6, bundleCount / 60), random);
  std::unordered_set<std::string> familyKeys;
  TreeWriter writer(folder, random);
  TreeCounts counts;
  std::set<const Vendor*> usedVendors;
  while (counts.bundles < bundleCount) {
    Family family;
    // Skewed towards the first vendors: a few makers own most of a studio's plugins.
    family.vendor = &vendors[random.below(random.below(vendors.size()) + 1)];
    family.name = familyName(random, familyKeys, counts.families);
    family.version = std::to_string(random.between(1, 9)) + "." + std::to_string(random.between(0, 9)) + "." +
                     std::to_string(random.between(0, 20));
    family.isInUserLibrary = random.chance(15);
    for (const Format format : formatSet(random, *family.vendor)) {
      // Checked before adding, so the total comes out exact: with 8 of 10 bundles written, a
      // four-format list yields two members. The first format always passes, as the outer loop has
      // just seen room for one.
      if (counts.bundles + family.members.size() >= bundleCount) break;
      family.members.push_back({format, Binary::universal, PlistKind::present});
    }
    // Needs the final member list, since it picks the odd and the damaged member by index.
    assignVerdicts(family, random);
    for (const Member& member : family.members) writer.write(family, member, counts);
    usedVendors.insert(family.vendor);
    ++counts.families;
  }
  // Counts vendors that received a family; the skewed choice can leave some of the generated ones
  // out.
  counts.vendors = usedVendors.size();
  return counts;
}

} // namespace orvane::BenchTree
