#pragma once

#include "LiveWindow.h"
#include "Support/TempTree.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvane::testing {

/// The states of the live app a screenshot check looks at.
enum class LiveScreen {
  idle,      ///< no folder switched on: no scan starts
  scanning,  ///< a scan held up by a slow file system, with Reduce Motion on unless the test says otherwise
  results,   ///< a finished scan of a few plugins
  banner,    ///< the results with the two-line folder permission banner
  about,     ///< the About window over the results
};

std::vector<LiveScreen> allLiveScreens();
std::string nameOf(LiveScreen screen);
/// The title of the window that shows the screen.
std::string windowTitleOf(LiveScreen screen);

/// One live app brought to one screen: its fixture tree and home, the app, and the window.
class LiveSession {
public:
  /// Fills the tree for `screen`, lets `prepare` add to it (more plugins, settings), starts the
  /// app at `scale` pixels per point and waits until the screen is up. `app().display()` is empty
  /// when no X server could be started; `isReady()` says whether the screen came up.
  LiveSession(LiveScreen screen, int scale, const LiveAppOptions& extra = {},
              const std::function<void(const TempTree&)>& prepare = {});
  ~LiveSession();

  LiveApp& app() { return *app_; }
  const TempTree& tree() const { return tree_; }
  bool isReady() const { return isReady_; }
  /// Why this screen cannot be shown on this machine (no X server, no slow file system), or
  /// nothing when it can; the test then skips.
  const std::string& whyUnavailable() const { return whyUnavailable_; }
  /// The screen's window, grabbed once it has settled.
  QImage shot() const;
  /// Writes `image` into the folder named by ORVANE_LIVE_SHOTS (when set) under the running
  /// test's name, for a person to look at; says where, or nothing.
  std::string saveShot(const QImage& image, const std::string& suffix = "") const;

  /// The plugin names of the results fixture, in display order.
  static std::vector<std::string> resultNames();

  /// Opens the About window from the first menu, as a person does; true once it is on screen.
  bool openAbout();

private:
  LiveScreen screen_;
  std::string whyUnavailable_;
  TempTree tree_;
  std::string mountPoint_;
  std::unique_ptr<LiveApp> app_;
  bool isReady_ = false;
};

} // namespace orvane::testing
