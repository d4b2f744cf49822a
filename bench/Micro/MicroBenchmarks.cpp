// Google Benchmark figures for the pieces of a scan: header reading, copyright parsing, one
// bundle's inspection and a whole in-process scan of a generated tree.

#include "BenchTree.h"

#include "BundleKit/BundleWriter.h"
#include "BundleKit/MachOImage.h"
#include "BundleKit/PlistShapes.h"
#include "MachO/MachO.h"
#include "Scanner/Inspection.h"
#include "Scanner/Scan.h"
#include "VendorName/Vendor.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A fresh folder below the system's temporary folder, removed at the end.
class ScratchFolder {
public:
  ScratchFolder() {
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string that ends
    // in them.
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-micro-XXXXXX").string();
    // If mkdtemp fails, path_ stays empty, and the destructor then removes nothing.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload reports a failed removal through its argument instead of throwing,
    // which would end the program from a destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the same folder a second time, perhaps while the other object still uses
  // it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

private:
  std::string path_;
};

void fatHeader(benchmark::State& state) {
  using namespace orvane::BundleKit;
  // Built before the loop, so only the parsing of the table is timed.
  const std::vector<std::uint8_t> bytes = fatHeaderTable({sliceX86_64, sliceArm64}, 8 * 1024 * 1024);
  for (auto _ : state) benchmark::DoNotOptimize(orvane::MachO::architectures(bytes));
}
BENCHMARK(fatHeader);

void copyrightHolder(benchmark::State& state) {
  const std::string text = "Copyright (c) 2019-2023 Example Audio GmbH. All rights reserved.";
  for (auto _ : state) benchmark::DoNotOptimize(orvane::Vendor::copyrightHolder(text));
}
BENCHMARK(copyrightHolder);

void inspectBundle(benchmark::State& state) {
  using namespace orvane::BundleKit;
  // Outlives the timed loop; its destructor removes the bundle when the function returns.
  const ScratchFolder scratch;
  BundleLayout layout;
  layout.bundlePath = scratch.path() + "/Demo Synth.vst3";
  layout.info = InfoPlist()
                  .set("CFBundleExecutable", "Demo Synth")
                  .set("CFBundleName", "Demo Synth")
                  .set("CFBundleIdentifier", "com.example-audio.demosynth")
                  .set("NSHumanReadableCopyright", "© 2021 Example Audio GmbH. All rights reserved.")
                  .padTo(2048);
  layout.executableName = "Demo Synth";
  layout.executable = fatHeaderTable({sliceX86_64, sliceArm64}, 8 * 1024 * 1024);
  // The 2 and the 8 MiB repeat the slice count and slice size given to fatHeaderTable above:
  // change them together.
  layout.executableSize = fatLayout(2, 8 * 1024 * 1024).imageSize;
  writeBundle(layout);
  // Each pass inspects the same bundle, written once per call of this function and outside the
  // timing.
  for (auto _ : state) {
    benchmark::DoNotOptimize(orvane::scanner::inspect(layout.bundlePath, orvane::PluginFormat::vst3));
  }
}
BENCHMARK(inspectBundle);

// One bundle whose Info.plist is as large as the caps allow in a shape that was once
// quadratic: 0 a binary list with 64,000-item arrays under two keys read, 1 an XML dictionary
// of 65,000 keys, 2 an XML list of 25,000 audio components (each near the node cap); then
// past the caps: 3 an XML dictionary of 700,000 keys (15 MB), 4 a binary list of 2 × 100,000.
void inspectLargePlist(benchmark::State& state) {
  using namespace orvane::BundleKit;
  const ScratchFolder scratch;
  BundleLayout layout;
  layout.bundlePath = scratch.path() + "/Large.vst3";
  layout.info = InfoPlist().set("CFBundleExecutable", "Demo");
  layout.executableName = "Demo";
  layout.executable = fatHeaderTable({sliceX86_64, sliceArm64}, 8 * 1024 * 1024);
  writeBundle(layout);
  const std::string path = layout.bundlePath + "/Contents/Info.plist";
  switch (state.range(0)) {
  case 0: writeFile(path, binaryWithLargeArrays(64000)); break;
  case 1: writeFile(path, xmlWithManyKeys(65000)); break;
  case 2: writeFile(path, xmlWithLargeArray(25000)); break;
  case 3: writeFile(path, xmlWithManyKeys(700000)); break;
  default: writeFile(path, binaryWithLargeArrays(100000)); break;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(orvane::scanner::inspect(layout.bundlePath, orvane::PluginFormat::vst3));
  }
}
BENCHMARK(inspectLargePlist)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void scanTree(benchmark::State& state) {
  const ScratchFolder scratch;
  const auto count = static_cast<std::size_t>(state.range(0));
  orvane::BenchTree::writeTree(scratch.path(), count, 20260101);
  const std::vector<orvane::ScanRoot> roots{{scratch.path(), true, true}};
  for (auto _ : state) {
    // A new Scan for each pass, so nothing held in the object carries over to the next.
    benchmark::DoNotOptimize(orvane::scanner::Scan().run(roots));
  }
  // Lets the library report items per second: 50 passes over a tree of 1000 count as 50,000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The 1000 arrives in scanTree as state.range(0).
BENCHMARK(scanTree)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

// Expands to a main that runs the benchmarks registered above, subject to the command line's
// filter.
BENCHMARK_MAIN();
