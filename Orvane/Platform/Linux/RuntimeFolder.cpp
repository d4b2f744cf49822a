/*
 * Derives a folder name from TMPDIR and the effective user, creates the folder, and exports it
 * only after checking what is really there.
 */
#include "Platform/Linux/RuntimeFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace orvane::RuntimeFolder {

namespace {

std::string userName(uid_t uid) {
  const passwd* entry = ::getpwuid(uid);
  // A uid without a passwd entry, as in some containers, gives a name such as "runtime-1000".
  return entry != nullptr ? entry->pw_name : std::to_string(uid);
}

} // namespace

void provide() {
  const char* current = std::getenv("XDG_RUNTIME_DIR");
  if (current != nullptr && *current != '\0') return;
  const uid_t uid = ::geteuid();
  const char* temp = std::getenv("TMPDIR");
  const std::string folder = std::string(temp != nullptr && *temp != '\0' ? temp : "/tmp") + "/runtime-" + userName(uid);
  ::mkdir(folder.c_str(), 0700);
  struct stat status {};
  // Judges the folder whether mkdir made it or found it; lstat does not follow a symbolic link, so
  // a link fails the directory test.
  if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != uid ||
      (status.st_mode & 0777) != 0700) {
    return;
  }
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

} // namespace orvane::RuntimeFolder
