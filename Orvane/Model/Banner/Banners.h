#pragma once

#include "Model/Banner/Banner.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The banners the model raises, with their exact texts.
namespace orvane::Banners {

/// "No plugins found": a finished scan found no bundle and could read every folder.
Banner noPluginsFound();

/// The most folders the permission banner names; of a longer list it names the first ones and
/// counts the rest.
inline constexpr std::size_t namedFolderLimit = 5;

/// "One folder needs your permission" or "<n> folders need your permission", naming each
/// folder in its "~" form, or the first `namedFolderLimit` and " and <m> more" when there are
/// more; the action button "Grant access…" runs `grant`.
Banner folderPermission(const std::vector<std::string>& unreadableFolders, std::function<void()> grant);

/// "Copied": the report is on the clipboard.
Banner copied();

/// "Exported": the CSV is saved as `fileName`; the action button "Reveal" runs `reveal`.
Banner exported(const QString& fileName, std::function<void()> reveal);

/// "Could not save the CSV", with the platform's description of the error.
Banner couldNotSave(const QString& error);

} // namespace orvane::Banners
