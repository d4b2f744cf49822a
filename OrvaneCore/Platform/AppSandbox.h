#pragma once

// Whether the process runs confined by the App Sandbox, which decides how a folder that cannot
// be read is explained. Read at the program's edge and passed down; nothing else asks.
namespace orvane::AppSandbox {

/// True when the sandbox has marked this process: the variable APP_SANDBOX_CONTAINER_ID is set,
/// to any value, the empty one included. Linux has no such sandbox, so there the variable alone
/// decides.
bool isActive();

} // namespace orvane::AppSandbox
