#include "Scanner/ReadAhead.h"

#include "BundleKit/MachOImage.h"
#include "FileSystem/Path.h"
#include "Scanner/Discovery.h"
#include "Scanner/Inspection.h"
#include "Support/TempTree.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace orvane {
namespace {

using testing::TempTree;

// A bundle as the walk took it: its path and its record, null when passed over.
struct Taken {
  std::string path;
  std::unique_ptr<Plugin> plugin;
};

struct Walked {
  std::vector<Taken> bundles;
  std::size_t folders = 0; // listed, the root included
};

// Takes everything below the root queued as `root` at `rootPath` in walk order, as the scan
// does; `beforeTake` runs before each bundle is taken, with the count taken so far.
template <typename BeforeTake>
Walked walk(scanner::ReadAhead& readAhead, scanner::ReadAhead::Folder& root, const std::string& rootPath, BeforeTake beforeTake) {
  Walked walked;
  struct Frame {
    scanner::ReadAhead::Folder* folder;
    std::string path;
    std::size_t next = 0;
  };
  std::vector<Frame> stack;
  stack.push_back({&readAhead.wait(root), rootPath});
  ++walked.folders;
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.folder->children.size()) {
      stack.pop_back();
      continue;
    }
    const scanner::ReadAhead::Child& child = frame.folder->children[frame.next++];
    std::string path = FileSystem::joined(frame.path, child.name);
    if (child.bundle != nullptr) {
      beforeTake(walked.bundles.size());
      walked.bundles.push_back({path, readAhead.take(*child.bundle)});
    } else if (child.folder != nullptr) {
      scanner::ReadAhead::Folder& folder = readAhead.wait(*child.folder);
      ++walked.folders;
      stack.push_back({&folder, std::move(path)}); // `frame` may dangle from here on
    }
  }
  return walked;
}

// Bundles of every kind in folders of every depth, bundles and folders mixed in each.
class ReadAheadTree : public ::testing::Test {
protected:
  static constexpr int vendors = 9;
  static constexpr int bundlesPerVendor = 40;

  void SetUp() override {
    const std::vector<std::uint8_t> intel = BundleKit::thinHeader(BundleKit::sliceX86_64);
    const std::vector<std::uint8_t> universal = BundleKit::fatHeader({BundleKit::sliceX86_64, BundleKit::sliceArm64});
    for (int vendor = 0; vendor < vendors; ++vendor) {
      for (int i = 0; i < bundlesPerVendor; ++i) {
        const std::string folder = "Root/V" + std::to_string(vendor) + (i % 4 == 0 ? "/Sub/Deeper/" : i % 4 == 1 ? "/Sub/" : "/");
        const std::string name = folder + "P" + std::to_string(i) + (i % 3 == 0 ? ".vst3" : i % 3 == 1 ? ".component" : ".clap");
        if (i % 7 == 0) {
          tree.folder(name); // no Info.plist, no executable
        } else {
          tree.bundle(name, "P" + std::to_string(i), "Engine", i % 2 == 0 ? intel : universal);
        }
      }
    }
    expected = scanner::bundles(tree.path("Root"));
  }

  // Each bundle once, in walk order, with the record that inspecting it alone gives.
  void expectWalkOrderAndRecords(const Walked& walked) const {
    ASSERT_EQ(walked.bundles.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(walked.bundles[i].path, expected[i].path) << i;
      ASSERT_NE(walked.bundles[i].plugin, nullptr) << expected[i].path;
      EXPECT_EQ(*walked.bundles[i].plugin, scanner::inspect(expected[i].path, expected[i].format)) << expected[i].path;
    }
  }

  const TempTree tree;
  std::vector<scanner::FoundBundle> expected;
};

// With few threads the caller, waiting on a bundle a thread is at, inspects the bundles after
// it itself; with many, it mostly takes what the threads did. Neither changes what is taken.
TEST_F(ReadAheadTree, EveryBundleOnceInWalkOrderWhoeverInspectsIt) {
  for (const std::size_t callsInFlight : {1U, 2U, 32U}) {
    SCOPED_TRACE(callsInFlight);
    const std::atomic<bool> isCancelled{false};
    scanner::ReadAhead readAhead(isCancelled, callsInFlight);
    const Walked walked = walk(readAhead, readAhead.listRoot(tree.path("Root")), tree.path("Root"), [](std::size_t) {});
    expectWalkOrderAndRecords(walked);
    EXPECT_EQ(readAhead.bundlesFound().bundles, expected.size());
    EXPECT_TRUE(readAhead.bundlesFound().isFinal);
  }
}

// A walk that pauses now and then lets the threads fill the record window and stop there; a
// walk that never pauses keeps the caller inspecting ahead of them.
TEST_F(ReadAheadTree, WalkThatFallsBehindStillTakesEachBundleOnce) {
  for (const std::size_t callsInFlight : {1U, 32U}) {
    SCOPED_TRACE(callsInFlight);
    const std::atomic<bool> isCancelled{false};
    scanner::ReadAhead readAhead(isCancelled, callsInFlight);
    const Walked walked = walk(readAhead, readAhead.listRoot(tree.path("Root")), tree.path("Root"), [](std::size_t taken) {
      if (taken % 97 == 5) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    expectWalkOrderAndRecords(walked);
  }
}

// A cancel from another thread at any moment, also while the caller is inspecting ahead: the
// walk still ends and takes every bundle in order and lists every folder; the bundles inspected
// before it keep their records.
TEST_F(ReadAheadTree, CancelAtAnyMomentEndsTheWalkWithEveryFolderListed) {
  const std::size_t folders = 1 + vendors * 3;
  for (const std::size_t callsInFlight : {1U, 2U, 32U}) {
    for (const int delayMicroseconds : {0, 200, 1000, 3000}) {
      SCOPED_TRACE(std::to_string(callsInFlight) + " calls, cancel after " + std::to_string(delayMicroseconds) + " us");
      std::atomic<bool> isCancelled{false};
      Walked walked;
      {
        scanner::ReadAhead readAhead(isCancelled, callsInFlight);
        std::jthread canceller([&isCancelled, delayMicroseconds] {
          std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds));
          isCancelled.store(true);
        });
        walked = walk(readAhead, readAhead.listRoot(tree.path("Root")), tree.path("Root"), [](std::size_t) {});
      }
      EXPECT_EQ(walked.folders, folders);
      ASSERT_EQ(walked.bundles.size(), expected.size());
      for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(walked.bundles[i].path, expected[i].path);
        if (walked.bundles[i].plugin) {
          EXPECT_EQ(*walked.bundles[i].plugin, scanner::inspect(expected[i].path, expected[i].format)) << expected[i].path;
        }
      }
    }
  }
}

// Records inspected and not yet taken, below a listed folder.
std::size_t heldBelow(scanner::ReadAhead& readAhead, scanner::ReadAhead::Folder& folder) {
  std::size_t held = 0;
  for (const scanner::ReadAhead::Child& child : readAhead.wait(folder).children) {
    if (child.folder != nullptr) held += heldBelow(readAhead, *child.folder);
    if (child.bundle != nullptr && child.bundle->isDone.load() && child.bundle->plugin != nullptr) ++held;
  }
  return held;
}

// Threads run ahead of a walk that stops, but hold no more records than the window, however
// they claim their tasks and whoever does them.
TEST(ReadAheadWindow, WalkThatStopsLeavesNoMoreThanTheWindowInspected) {
  const TempTree tree;
  const std::size_t count = scanner::ReadAhead::recordWindow * 2 + 50;
  for (std::size_t i = 0; i < count; ++i) tree.folder("Root/F" + std::to_string(i % 7) + "/P" + std::to_string(i) + ".vst3");
  for (const std::size_t callsInFlight : {2U, 32U}) {
    SCOPED_TRACE(callsInFlight);
    const std::atomic<bool> isCancelled{false};
    scanner::ReadAhead readAhead(isCancelled, callsInFlight);
    scanner::ReadAhead::Folder& root = readAhead.listRoot(tree.path("Root"));
    std::vector<std::size_t> held;
    const Walked walked = walk(readAhead, root, tree.path("Root"), [&](std::size_t taken) {
      if (taken != 1 && taken != count / 2) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      held.push_back(heldBelow(readAhead, root));
    });
    EXPECT_EQ(walked.bundles.size(), count);
    ASSERT_EQ(held.size(), 2U);
    for (const std::size_t records : held) EXPECT_LE(records, scanner::ReadAhead::recordWindow);
  }
}

} // namespace
} // namespace orvane
