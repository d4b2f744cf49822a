// How long one keystroke in the results screen's search field takes: the model recomputes the
// visible plugins and resets the list the screen shows, over 10,000 and 50,000 plugins.

#include "Model/Results/Results.h"
#include "Records/Plugin.h"
#include "Records/ScanOutcome.h"
#include "Scanner/DisplayOrder.h"
#include "Scanner/Siblings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

// Plugins with names, vendors and formats of a real collection's shape; a few names and vendors
// outside ASCII, a quarter Intel-only, most of those with a native copy in another format.
orvane::ScanOutcome syntheticOutcome(std::size_t count) {
  using namespace orvane;
  static constexpr std::array<const char*, 16> adjectives = {
      "Vintage", "Crystal", "Analog", "Deep", "Bright", "Warm", "Echo", "Tape",
      "Velvet", "Pulse", "Mono", "Stereo", "Über", "Nordic", "Glass", "Tube"};
  static constexpr std::array<const char*, 16> nouns = {
      "Compressor", "Reverb", "Delay", "Synth", "Chorus", "EQ", "Limiter", "Phaser",
      "Flanger", "Sampler", "Drums", "Bass", "Strings", "Saturator", "Gate", "Filter"};
  static constexpr std::array<const char*, 12> vendors = {
      "Kilohearts", "Arturia", "FabFilter", "Soundtoys", "Native Instruments", "Waves",
      "u-he", "Valhalla DSP", "Ableton", "Izotope", "Sonnox", "Äudio Köln"};
  std::mt19937 random(20260101);
  std::vector<Plugin> plugins;
  plugins.reserve(count);
  const std::size_t families = count / 2 + 1;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t family = i % families;
    Plugin plugin;
    plugin.name = std::string(adjectives[family % adjectives.size()]) + " " + nouns[(family / 16) % nouns.size()] +
                  " " + std::to_string(family);
    plugin.format = i < families ? PluginFormat::vst3 : allPluginFormats[random() % allPluginFormats.size()];
    plugin.bundleName = plugin.name + "." + std::string(bundleExtension(plugin.format));
    plugin.path = "/Library/Audio/Plug-Ins/" + plugin.bundleName;
    if (random() % 10 != 0) plugin.vendor = vendors[family % vendors.size()];
    plugin.version = "1." + std::to_string(random() % 20);
    const unsigned roll = random() % 4;
    plugin.verdict = roll == 0 ? Verdict::intel : Verdict::universal;
    plugin.archs = plugin.verdict == Verdict::intel ? std::vector<Arch>{Arch::x86_64}
                                                     : std::vector<Arch>{Arch::x86_64, Arch::arm64};
    plugins.push_back(std::move(plugin));
  }
  scanner::attachSiblings(plugins);
  scanner::sortIntoDisplayOrder(plugins);
  ScanOutcome outcome;
  outcome.plugins = std::move(plugins);
  return outcome;
}

// The search field's text while someone types "synth 12", deletes it and types "reverb".
const QStringList keystrokes = [] {
  QStringList texts;
  for (const QString& word : {QStringLiteral("synth 12"), QStringLiteral("reverb")}) {
    for (qsizetype n = 1; n <= word.size(); ++n) texts << word.left(n);
    for (qsizetype n = word.size() - 1; n >= 0; --n) texts << word.left(n);
  }
  return texts;
}();

void runKeystrokes(benchmark::State& state, const QString& slice) {
  // The results alone: searching touches no other part of the model.
  orvane::Results results;
  results.setOutcome(syntheticOutcome(static_cast<std::size_t>(state.range(0))));
  results.setSliceRawValue(slice);

  qsizetype next = 0;
  std::int64_t shown = 0;
  for (auto _ : state) {
    results.setSearchText(keystrokes[next]);
    next = (next + 1) % keystrokes.size();
    shown += results.visibleCount();
  }
  benchmark::DoNotOptimize(shown);
  state.counters["plugins"] = static_cast<double>(state.range(0));
}

// Every plugin passes the slice, so every one is searched: the worst case.
void keystrokeInAll(benchmark::State& state) { runKeystrokes(state, QStringLiteral("All")); }
BENCHMARK(keystrokeInAll)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

// The slice a scan with Intel-only plugins opens on.
void keystrokeInLost(benchmark::State& state) { runKeystrokes(state, QStringLiteral("Lost")); }
BENCHMARK(keystrokeInLost)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

// Once per outcome: lower-casing every plugin's search text and counting the verdicts.
void newOutcome(benchmark::State& state) {
  orvane::Results results;
  const orvane::ScanOutcome outcome = syntheticOutcome(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) results.setOutcome(outcome);
}
BENCHMARK(newOutcome)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
