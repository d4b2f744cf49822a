/*
 * Builds the ready-made banners with their fixed texts, leaving it to the caller to show them.
 * Each builder goes through one helper that sets kind, title and message; two of them then add a
 * button title and the callback the caller handed in. Nothing is kept between calls, so a banner
 * carries all it needs, its callback included.
 */
#include "Model/Banner/Banners.h"

#include "Model/CoreText.h"
#include "Report/DisplayPath.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace orvane::Banners {

namespace {

Banner make(Banner::Kind kind, QString title, QString message) {
  // Default construction draws the new id, so two calls with the same texts still give banners
  // that QML can tell apart.
  Banner banner;
  banner.kind = kind;
  banner.title = std::move(title);
  banner.message = std::move(message);
  return banner;
}

} // namespace

Banner noPluginsFound() {
  return make(Banner::Kind::warning, QStringLiteral("No plugins found"),
              QStringLiteral("None of the folders in the list holds a .vst, .vst3, .component, .clap or .aaxplugin "
                             "bundle. Add the folder your plugins live in."));
}

Banner folderPermission(const std::vector<std::string>& unreadableFolders, std::function<void()> grant) {
  const std::size_t n = unreadableFolders.size();
  // A scan below a mounted disk can meet thousands; the banner stays a few lines long.
  const std::size_t named = std::min(n, namedFolderLimit);
  QStringList shortened;
  for (std::size_t i = 0; i < named; ++i) {
    shortened << CoreText::fromPath(DisplayPath::abbreviatingHome(unreadableFolders[i]));
  }
  // With 7 unreadable folders, named is 5: the text lists five paths, then " and 2 more", while
  // the title still counts all 7. With exactly 5, named equals n and no tail is added.
  QString folders = shortened.join(QStringLiteral(", "));
  // The counts are plain decimal: no digit grouping.
  if (named < n) folders += QStringLiteral(" and ") + QString::number(n - named) + QStringLiteral(" more");
  Banner banner = make(
      Banner::Kind::warning,
      n == 1 ? QStringLiteral("One folder needs your permission")
             : QString::number(n) + QStringLiteral(" folders need your permission"),
      QStringLiteral("This copy of Orvane runs in the App Sandbox, so it can only read folders you grant. Grant ") +
          folders + QStringLiteral(" once and it stays granted."));
  banner.actionTitle = QStringLiteral("Grant access\u2026");
  // The title and the callback go together: CurrentBanner::hasAction() is false when either is
  // missing or empty.
  banner.action = std::move(grant);
  return banner;
}

Banner copied() {
  return make(Banner::Kind::success, QStringLiteral("Copied"),
              QStringLiteral("The full list is on the clipboard as plain text."));
}

Banner exported(const QString& fileName, std::function<void()> reveal) {
  Banner banner =
      make(Banner::Kind::success, QStringLiteral("Exported"), QStringLiteral("Saved ") + fileName + QStringLiteral("."));
  banner.actionTitle = QStringLiteral("Reveal");
  banner.action = std::move(reveal);
  return banner;
}

Banner couldNotSave(const QString& error) {
  return make(Banner::Kind::warning, QStringLiteral("Could not save the CSV"), error);
}

} // namespace orvane::Banners
