/*
 * Reads one environment variable; only its presence counts, not its contents.
 */
#include "Platform/AppSandbox.h"

#include <cstdlib>

namespace orvane::AppSandbox {

bool isActive() { return std::getenv("APP_SANDBOX_CONTAINER_ID") != nullptr; }

} // namespace orvane::AppSandbox
