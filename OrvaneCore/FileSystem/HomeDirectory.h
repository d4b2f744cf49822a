#pragma once

#include <optional>
#include <string>

namespace orvane::FileSystem {

/// The current user's home folder: HOME when set and not empty, else the password database's
/// entry for the real user, else "/".
std::string homeDirectory();

/// The home folder of the named user from the password database; no value for unknown users.
std::optional<std::string> homeDirectory(const std::string& userName);

/// Tilde expansion as a shell does it: "~" and "~/…" use `home`, "~name" and "~name/…" that
/// user's home from the password database. Any other path, or an unknown user, is returned
/// unchanged.
std::string expandingTilde(const std::string& path, const std::string& home);

} // namespace orvane::FileSystem
