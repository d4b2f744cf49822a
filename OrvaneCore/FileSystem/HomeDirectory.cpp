/*
 * Finds home folders in the environment or the password database and puts them in place of a
 * leading tilde. Both homeDirectory overloads pass lookUpHome a lambda around their own database
 * call; it owns the buffer and the retries. expandingTilde goes to the database only for a named
 * user.
 */
#include "FileSystem/HomeDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace orvane::FileSystem {

namespace {

std::optional<std::string> passwordEntryHome(const passwd* entry) {
  if (entry == nullptr || entry->pw_dir == nullptr) return std::nullopt;
  return std::string(entry->pw_dir);
}

// The strings of a found entry lie in `buffer`, so the home is copied out before this returns.
template <typename Lookup> std::optional<std::string> lookUpHome(Lookup lookup) {
  long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  passwd entry {};
  passwd* found = nullptr;
  // ERANGE means the buffer was too small: 16384 doubles up to 1048576, where the retries end.
  while (lookup(&entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1U << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  return passwordEntryHome(found);
}

} // namespace

std::string homeDirectory() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return home;
  const uid_t uid = ::getuid();
  std::optional<std::string> fromDatabase = lookUpHome([uid](passwd* entry, char* buffer, std::size_t size, passwd** found) {
    return ::getpwuid_r(uid, entry, buffer, size, found);
  });
  return fromDatabase.value_or("/");
}

std::optional<std::string> homeDirectory(const std::string& userName) {
  return lookUpHome([&userName](passwd* entry, char* buffer, std::size_t size, passwd** found) {
    return ::getpwnam_r(userName.c_str(), entry, buffer, size, found);
  });
}

std::string expandingTilde(const std::string& path, const std::string& home) {
  if (path.empty() || path[0] != '~') return path;
  const std::size_t slash = path.find('/');
  // In "~ann/x" the slash is at 4, so the name is the 3 characters "ann" and the rest is "/x".
  const std::string userName = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
  const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash);
  if (userName.empty()) return home + rest;
  const std::optional<std::string> userHome = homeDirectory(userName);
  if (!userHome) return path;
  return *userHome + rest;
}

} // namespace orvane::FileSystem
