#pragma once

// The per-user runtime folder of the freedesktop base directories (XDG_RUNTIME_DIR).
namespace orvane::RuntimeFolder {

/// Where no login session set XDG_RUNTIME_DIR (a root shell, a container, a chroot), points it
/// at the private folder Qt falls back to, <temp>/runtime-<user>, created with mode 0700 when
/// missing, so that Qt uses it without a warning. A folder that is not a private folder of
/// this user is left to Qt, which warns about it.
void provide();

} // namespace orvane::RuntimeFolder
