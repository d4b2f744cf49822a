/*
 * Holds a fixed set of plugin bundles as data and writes it to disk as a folder tree. The
 * catalogue is rebuilt on each call from two small helpers, one for the property list and one for
 * the bundle around it. Writing goes in order: first the root folders, then for each bundle its
 * layout, an optional damaged property list, its PkgInfo and its executable, and finally a few
 * loose files inside folders that the bundles brought about. Most executables are just Mach-O
 * header bytes in a sparse file with a larger apparent size, so the tree looks like megabytes of
 * plugins.
 */
#include "DemoCatalogue.h"

#include "BundleKit/MachOImage.h"

#include <utility>

namespace orvane::DemoTree {

using BundleKit::InfoPlist;
using BundleKit::PlistForm;

namespace {

// Laid out like a Mac: plugins for all users, for one user, and Pro Tools' AAX folder. No
// spaces, so the printed roots can be pasted into a shell as they are.
const std::string systemRoot = "Library/Audio/Plug-Ins";
const std::string userRoot = "Users/demo/Library/Audio/Plug-Ins";
const std::string aaxRoot = "Avid/Audio/Plug-Ins";

// The 64-bit type makes products such as 38 * megabyte (39845888) 64-bit as well, matching
// executableSize.
constexpr std::uint64_t megabyte = 1024 * 1024;

// The keys every shipped plugin carries; the vendor keys are added per plugin.
InfoPlist plist(const std::string& name, const std::string& executable, const std::string& identifier,
                const std::string& shortVersion, const std::string& bundleVersion,
                const std::string& packageType = "BNDL") {
  InfoPlist info;
  info.set("CFBundleDevelopmentRegion", "English")
      .set("CFBundleExecutable", executable)
      .set("CFBundleIdentifier", identifier)
      .set("CFBundleInfoDictionaryVersion", "6.0")
      .set("CFBundleName", name)
      .set("CFBundlePackageType", packageType)
      .set("CFBundleSignature", "????");
  // An empty version leaves its key out altogether instead of storing an empty string. Fathom Bass
  // passes "" for the short version and so carries CFBundleVersion alone; Pebble Comp passes ""
  // twice and carries neither key.
  if (!shortVersion.empty()) info.set("CFBundleShortVersionString", shortVersion);
  if (!bundleVersion.empty()) info.set("CFBundleVersion", bundleVersion);
  return info;
}

// Fills every field except brokenPlist, which stays absent; an entry that needs a damaged property
// list sets it on the returned value. The strings and the property list are taken by value and
// moved on, so call sites can pass temporaries.
DemoBundle bundle(std::string root, std::string relativePath, std::optional<InfoPlist> info, PlistForm form,
                  Binary binary, std::string executableName, std::uint64_t executableSize) {
  DemoBundle demo;
  demo.root = std::move(root);
  demo.relativePath = std::move(relativePath);
  demo.info = std::move(info);
  demo.form = form;
  demo.binary = binary;
  demo.executableName = std::move(executableName);
  demo.executableSize = executableSize;
  return demo;
}

// Gives the bytes that start the executable. The fat cases keep the default withSlices, so they
// return the table and both thin headers, 8224 bytes in all. An entry's executableSize should be
// larger than that; the smallest fat one in the catalogue is 3 megabytes.
std::vector<std::uint8_t> header(Binary binary) {
  using namespace BundleKit;
  switch (binary) {
  case Binary::universalFat: return fatHeader({sliceX86_64, sliceArm64});
  case Binary::universalFat64: return fatHeader({sliceX86_64, sliceArm64}, true);
  case Binary::universalArm64e: return fatHeader({sliceX86_64, sliceArm64e});
  case Binary::nativeArm64: return thinHeader(sliceArm64);
  case Binary::nativeArm64e: return thinHeader(sliceArm64e);
  case Binary::intel: return thinHeader(sliceX86_64);
  // The two 32-bit cases differ in byte order as well as CPU: the same magic 0xFEEDFACE starts
  // this file as CE FA ED FE and the next one as FE ED FA CE.
  case Binary::legacyI386: return thinHeader(sliceI386, ByteOrder::little, false);
  case Binary::legacyPowerPC: return thinHeader(slicePowerPC, ByteOrder::big, false);
  case Binary::legacyFat: return fatHeader({sliceI386, slicePowerPC});
  // These kinds have no single header. The function below handles them before it asks for one, so
  // the empty result is not used by it. Listing them by name instead of using a default lets a
  // compiler warn when a new kind is left out.
  case Binary::script:
  case Binary::emptyFile:
  case Binary::missing:
  case Binary::twoUndeclared: break;
  }
  return {};
}

// Kinds without a single Mach-O file are dealt with in the switch and return early; whatever
// reaches the end gets its header from the function above. A new kind that has no header must
// therefore get its own case here.
void writeExecutable(const std::string& macOS, const DemoBundle& demo) {
  using BundleKit::writeFile;
  switch (demo.binary) {
  case Binary::missing: return;
  case Binary::script:
    // The file starts with "#!" where a Mach-O file has its magic, so a reader finds a file under
    // the declared name but no architecture in it. Mode 0755 makes it executable all the same.
    writeFile(macOS + "/" + demo.executableName,
              std::string_view("#!/bin/sh\n# Starts the plugin's helper; the real binary was never installed.\n"
                               "exec \"$(dirname \"$0\")/../Resources/kiln-helper\" \"$@\"\n"),
              0755);
    return;
  case Binary::emptyFile: writeFile(macOS + "/" + demo.executableName, std::string_view(), 0755); return;
  // The suffixes keep both files away from the declared name: with executableName "QuartzEQ" they
  // become QuartzEQ_x86_64 and QuartzEQ_arm64, while CFBundleExecutable still says QuartzEQ. Each
  // file gets the full executableSize.
  case Binary::twoUndeclared:
    // A half-finished installer left one file per architecture and none under the declared name.
    BundleKit::writeSparseExecutable(macOS + "/" + demo.executableName + "_x86_64",
                                     BundleKit::thinHeader(BundleKit::sliceX86_64), demo.executableSize);
    BundleKit::writeSparseExecutable(macOS + "/" + demo.executableName + "_arm64",
                                     BundleKit::thinHeader(BundleKit::sliceArm64), demo.executableSize);
    return;
  default: break;
  }
  BundleKit::writeSparseExecutable(macOS + "/" + demo.executableName, header(demo.binary), demo.executableSize);
}

} // namespace

// Callers print and create the roots in this order. Every root used by a catalogue entry has to be
// listed here, because the printed list is what tells a user which folders to scan.
std::vector<std::string> demoRoots() { return {systemRoot, userRoot, aaxRoot}; }

// Most entries give the executable's name twice: as the second argument of plist, which becomes
// CFBundleExecutable, and as executableName, which names the file on disk. Nothing checks that the
// two agree, so change them together, or the property list will point at a file that is not there.
std::vector<DemoBundle> demoCatalogue() {
  std::vector<DemoBundle> all;
  // The entry is taken by value and moved into the list, so temporaries and the moved-in local
  // further down both work without a copy.
  auto add = [&all](DemoBundle demo) { all.push_back(std::move(demo)); };
  // Short names for the two property list encodings. The lower-case binary is an encoding, whereas
  // Binary:: names the kind of executable; both appear side by side in many entries.
  const PlistForm xml = PlistForm::xml;
  const PlistForm binary = PlistForm::binary;

  // Halcyra Audio: a current vendor, every format fine. The AU names its vendor in its
  // component; the others in their copyright.
  const std::string halcyra = "© 2023 Halcyra Audio Ltd. All rights reserved.";
  add(bundle(systemRoot, "VST3/Glass Organ.vst3",
             plist("Glass Organ", "Glass Organ", "com.halcyra.glassorgan.vst3", "3.2.1", "3210")
                 .set("NSHumanReadableCopyright", halcyra),
             xml, Binary::universalFat, "Glass Organ", 38 * megabyte));
  // The formats of one plugin share name and version but not identifier, which ends in .vst3, .au,
  // .clap or .aax here.
  add(bundle(systemRoot, "Components/Glass Organ.component",
             plist("Glass Organ", "Glass Organ", "com.halcyra.glassorgan.au", "3.2.1", "3210")
                 .set("NSHumanReadableCopyright", halcyra)
                 .setAudioComponents({"Halcyra Audio: Glass Organ"}),
             binary, Binary::universalFat, "Glass Organ", 38 * megabyte));
  add(bundle(systemRoot, "CLAP/Glass Organ.clap",
             plist("Glass Organ", "Glass Organ", "com.halcyra.glassorgan.clap", "3.2.1", "3210")
                 .set("NSHumanReadableCopyright", halcyra),
             xml, Binary::nativeArm64, "Glass Organ", 19 * megabyte));
  // The executable is spelled without the space that the bundle and its CFBundleName have, so its
  // name cannot be derived from the folder. TDMw replaces the default package type and agrees with
  // the start of the PkgInfo that writeDemoTree picks for the .aaxplugin suffix.
  add(bundle(aaxRoot, "Glass Organ.aaxplugin",
             plist("Glass Organ", "GlassOrgan", "com.halcyra.glassorgan.aax", "3.2.1", "3210", "TDMw")
                 .set("NSHumanReadableCopyright", halcyra),
             xml, Binary::universalFat64, "GlassOrgan", 41 * megabyte));

  // Brindle & Vane: installs VST3 into a vendor folder. Tape Warp's Intel VST2 is covered by
  // its universal VST3; Ember Verb is fine everywhere.
  const std::string brindle = "Copyright (c) 2019-2024 Brindle & Vane GmbH. Alle Rechte vorbehalten.";
  add(bundle(systemRoot, "VST/Tape Warp.vst",
             plist("Tape Warp", "Tape Warp", "de.brindlevane.tapewarp.vst", "1.4.2", "142")
                 .set("NSHumanReadableCopyright", "Copyright (c) 2019 Brindle & Vane GmbH"),
             xml, Binary::intel, "Tape Warp", 12 * megabyte));
  // The vendor folder adds a level between the format folder and the bundle, so a scan has to
  // descend to find it. The loose Read Me.txt is later written into this same folder under a path
  // spelled out by hand; renaming the folder means changing both.
  add(bundle(systemRoot, "VST3/Brindle & Vane/Tape Warp.vst3",
             plist("Tape Warp", "Tape Warp", "de.brindlevane.tapewarp.vst3", "2.0.3", "203")
                 .set("NSHumanReadableCopyright", brindle),
             binary, Binary::universalFat, "Tape Warp", 27 * megabyte));
  add(bundle(systemRoot, "VST3/Brindle & Vane/Ember Verb.vst3",
             plist("Ember Verb", "Ember Verb", "de.brindlevane.emberverb.vst3", "1.1.0", "110")
                 .set("NSHumanReadableCopyright", brindle),
             xml, Binary::universalFat, "Ember Verb", 22 * megabyte));
  // One bundle declares two audio components, so the number of components is not the number of
  // bundles. Each entry puts the vendor before the colon and the component's name after it.
  add(bundle(systemRoot, "Components/Ember Verb.component",
             plist("Ember Verb", "Ember Verb", "de.brindlevane.emberverb.au", "1.1.0", "110")
                 .set("NSHumanReadableCopyright", brindle)
                 .setAudioComponents({"Brindle & Vane: Ember Verb", "Brindle & Vane: Ember Verb (Mono)"}),
             xml, Binary::universalArm64e, "Ember Verb", 23 * megabyte));

  // Oxbow Lantern Labs: an old vendor that never shipped for Apple silicon.
  const std::string oxbow = "Copyright © 2011-2014 Oxbow Lantern Labs, Inc. All rights reserved.";
  add(bundle(systemRoot, "VST/Old Tin Echo.vst",
             plist("Old Tin Echo", "Old Tin Echo", "com.oxbowlantern.oldtinecho", "2.7", "2.7.0")
                 .set("NSHumanReadableCopyright", oxbow),
             xml, Binary::intel, "Old Tin Echo", 6 * megabyte));
  // writeDemoTree puts a hidden file into this bundle's Contents/MacOS by its literal path, so a
  // new name or place here must be repeated there.
  add(bundle(systemRoot, "VST3/Copper Bus.vst3",
             plist("Copper Bus", "Copper Bus", "com.oxbowlantern.copperbus.vst3", "1.9.1", "191")
                 .set("NSHumanReadableCopyright", oxbow),
             xml, Binary::intel, "Copper Bus", 9 * megabyte));
  add(bundle(aaxRoot, "Oxbow Lantern/Copper Bus.aaxplugin",
             plist("Copper Bus", "CopperBus", "com.oxbowlantern.copperbus.aax", "1.9.1", "191", "TDMw")
                 .set("NSHumanReadableCopyright", oxbow),
             binary, Binary::intel, "CopperBus", 10 * megabyte));
  // A 32-bit VST2 from 2008, covered by the native AU the vendor released later.
  add(bundle(systemRoot, "VST/Brass Choir.vst",
             plist("Brass Choir", "Brass Choir", "com.oxbowlantern.brasschoir", "1.0.6", "106")
                 .set("NSHumanReadableCopyright", "(c) 2008 Oxbow Lantern Labs"),
             xml, Binary::legacyI386, "Brass Choir", 4 * megabyte));
  // Shares its name with the 32-bit VST above, but neither the version (4.0.0 against 1.0.6) nor
  // the exact identifier, so comparing those two fields for equality would not pair them.
  add(bundle(systemRoot, "Components/Brass Choir.component",
             plist("Brass Choir", "Brass Choir", "com.oxbowlantern.brasschoir.au", "4.0.0", "400")
                 .set("NSHumanReadableCopyright", oxbow)
                 .setAudioComponents({"Oxbow Lantern Labs: Brass Choir"}),
             xml, Binary::nativeArm64, "Brass Choir", 14 * megabyte));

  // Sundew Circuits: the maker is named only in the info string. The AU's Info.plist was cut
  // short, so its name comes from the bundle and it has no vendor.
  add(bundle(systemRoot, "VST/Fathom Bass.vst",
             plist("Fathom Bass", "Fathom Bass", "com.sundewcircuits.fathombass", "", "1.2.0")
                 .set("CFBundleGetInfoString", "Fathom Bass 1.2, Copyright 2005 Sundew Circuits Ltd"),
             xml, Binary::legacyFat, "Fathom Bass", 3 * megabyte));
  {
    // Passes no property list at all, because the damaged text set next stands in for it.
    DemoBundle cut = bundle(systemRoot, "Components/Fathom Bass.component", std::nullopt, xml, Binary::intel,
                            "Fathom Bass", 5 * megabyte);
    // The text stops inside the identifier's string, with string, dict and plist left open, so it
    // is not well-formed XML. The executable's key and value come before the cut, yet a parser
    // that rejects the whole document will not deliver them.
    cut.brokenPlist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n<dict>\n\t<key>CFBundleExecutable</key>\n"
                      "\t<string>Fathom Bass</string>\n\t<key>CFBundleIdentifier</key>\n\t<string>com.sund";
    add(std::move(cut));
  }

  // Quillon Sound: a PowerPC-only VST2 whose build version carries the copyright.
  add(bundle(systemRoot, "VST/Moth Chorus.vst",
             plist("Moth Chorus", "Moth Chorus", "com.quillonsound.mothchorus", "", "2.0.1, (c) 2004 Quillon Sound"),
             xml, Binary::legacyPowerPC, "Moth Chorus", 2 * megabyte));

  // Kestrel Moth: no copyright at all, so the vendor comes from the identifier. The Intel AU
  // is covered by the native VST3 and CLAP.
  add(bundle(systemRoot, "VST3/Rook Gate.vst3",
             plist("Rook Gate", "Rook Gate", "com.kestrel-moth.rookgate.vst3", "0.9.4", "94"), xml,
             Binary::nativeArm64, "Rook Gate", 7 * megabyte));
  // The identifier's vendor part contains a hyphen, and this copy is arm64e in a binary property
  // list where its VST3 sibling is plain arm64 in XML.
  add(bundle(systemRoot, "CLAP/Rook Gate.clap",
             plist("Rook Gate", "Rook Gate", "com.kestrel-moth.rookgate.clap", "0.9.4", "94"), binary,
             Binary::nativeArm64e, "Rook Gate", 7 * megabyte));
  add(bundle(systemRoot, "Components/Rook Gate.component",
             plist("Rook Gate", "Rook Gate", "com.kestrel-moth.rookgate.au", "0.8.0", "80"), xml, Binary::intel,
             "Rook Gate", 8 * megabyte));

  // Mirewood Instruments: four bundles whose executables cannot be read.
  const std::string mirewood = "© 2024 Mirewood Instruments";
  // The size is 0 because writeExecutable does not look at it for a script, a missing file or an
  // empty one. Of this group, only the entry with two undeclared files needs a real size.
  add(bundle(systemRoot, "VST3/Kiln Drive.vst3",
             plist("Kiln Drive", "Kiln Drive", "com.mirewood.kilndrive", "1.0.0", "100")
                 .set("NSHumanReadableCopyright", mirewood),
             xml, Binary::script, "Kiln Drive", 0));
  add(bundle(systemRoot, "Components/Moss Delay.component",
             plist("Moss Delay", "Moss Delay", "com.mirewood.mossdelay", "2.3.0", "230")
                 .set("NSHumanReadableCopyright", mirewood)
                 .setAudioComponents({"Mirewood Instruments: Moss Delay"}),
             xml, Binary::missing, "Moss Delay", 0));
  add(bundle(systemRoot, "VST3/Quartz EQ.vst3",
             plist("Quartz EQ", "QuartzEQ", "com.mirewood.quartzeq", "1.5.2", "152")
                 .set("NSHumanReadableCopyright", mirewood),
             xml, Binary::twoUndeclared, "QuartzEQ", 11 * megabyte));
  add(bundle(systemRoot, "CLAP/Velvet Saturator.clap",
             plist("Velvet Saturator", "Velvet Saturator", "com.mirewood.velvetsaturator", "0.3.0", "30")
                 .set("NSHumanReadableCopyright", mirewood),
             xml, Binary::emptyFile, "Velvet Saturator", 0));

  // One user's own folder: Drift Chorus fine in two formats, and an Intel VST2 from a maker
  // known only by its identifier, shipped without version or copyright.
  add(bundle(userRoot, "Components/Drift Chorus.component",
             plist("Drift Chorus", "Drift Chorus", "com.halcyra.driftchorus.au", "1.0.2", "102")
                 .setAudioComponents({"Halcyra Audio: Drift Chorus"}),
             binary, Binary::universalFat, "Drift Chorus", 16 * megabyte));
  add(bundle(userRoot, "VST3/Drift Chorus.vst3",
             plist("Drift Chorus", "Drift Chorus", "com.halcyra.driftchorus.vst3", "1.0.2", "102")
                 .set("NSHumanReadableCopyright", halcyra),
             xml, Binary::nativeArm64e, "Drift Chorus", 9 * megabyte));
  add(bundle(userRoot, "VST/Pebble Comp.vst", plist("Pebble Comp", "Pebble Comp", "com.pebblewhistle_works.pebblecomp", "", ""),
             xml, Binary::intel, "Pebble Comp", 3 * megabyte));
  // No Info.plist at all: named after its folder, found by its sole executable.
  add(bundle(userRoot, "VST/Spare Parts.vst", std::nullopt, xml, Binary::intel, "Spare Parts", 2 * megabyte));

  return all;
}

// Relies on the caller to have created the folder and, if wanted, emptied it: nothing here removes
// files of an earlier run. An exception part way leaves what was already written in place.
void writeDemoTree(const std::string& folder) {
  for (const std::string& root : demoRoots()) {
    const std::string top = folder + "/" + root;
    // The root must exist before the file below can be placed in it.
    BundleKit::makeDirectories(top);
    // Finder leaves these everywhere; a scan must pass over them.
    BundleKit::writeFile(top + "/.DS_Store", std::string_view("Bud1"));
  }
  for (const DemoBundle& demo : demoCatalogue()) {
    const std::string path = folder + "/" + demo.root + "/" + demo.relativePath;
    BundleKit::BundleLayout layout;
    layout.bundlePath = path;
    layout.info = demo.info;
    layout.form = demo.form;
    BundleKit::writeBundle(layout);
    // Comes after writeBundle so that the damaged text is what remains in Info.plist. The test is
    // for presence, not content, so an empty string would still be written, as an empty file.
    if (demo.brokenPlist) BundleKit::writeFile(path + "/Contents/Info.plist", *demo.brokenPlist);
    BundleKit::writeFile(path + "/Contents/PkgInfo",
                         std::string_view(demo.relativePath.ends_with(".aaxplugin") ? "TDMwPTul" : "BNDL????"));
    writeExecutable(path + "/Contents/MacOS", demo);
  }
  // Runs after the loop, when the bundles in this vendor folder have been written. It gives a scan
  // an ordinary file lying next to bundles.
  BundleKit::writeFile(folder + "/" + systemRoot + "/VST3/Brindle & Vane/Read Me.txt",
                       std::string_view("Thank you for choosing Brindle & Vane.\n"));
  // A hidden file beside an executable is no candidate.
  BundleKit::writeFile(folder + "/" + systemRoot + "/VST3/Copper Bus.vst3/Contents/MacOS/.DS_Store",
                       std::string_view("Bud1"));
}

} // namespace orvane::DemoTree
