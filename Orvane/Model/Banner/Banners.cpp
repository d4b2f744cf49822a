#include "Model/Banner/Banners.h"

#include "Model/CoreText.h"
#include "Report/DisplayPath.h"

#include <QStringList>

#include <utility>

namespace orvane::Banners {

namespace {

Banner make(Banner::Kind kind, QString title, QString message) {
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

Banner folderPermission(const std::vector<std::string>& unreadableRoots, std::function<void()> grant) {
  QStringList shortened;
  for (const std::string& path : unreadableRoots) shortened << CoreText::fromPath(DisplayPath::abbreviatingHome(path));
  const qsizetype n = shortened.size();
  // The count is plain decimal: no digit grouping.
  Banner banner = make(
      Banner::Kind::warning,
      n == 1 ? QStringLiteral("One folder needs your permission")
             : QString::number(n) + QStringLiteral(" folders need your permission"),
      QStringLiteral("This copy of Orvane runs in the App Sandbox, so it can only read folders you grant. Grant ") +
          shortened.join(QStringLiteral(", ")) + QStringLiteral(" once and it stays granted."));
  banner.actionTitle = QStringLiteral("Grant access\u2026");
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
