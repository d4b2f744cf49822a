#pragma once

// Hands the pages the allocator holds free back to the system. The scan's threads each
// allocate from their own pool; what they freed stays theirs, and counts towards the process's
// memory, unless it is handed back. Each system has its own implementation in its platform
// folder (Linux/), chosen by the build.
namespace orvane::FreeMemory {

/// Returns whole free pages of every allocation pool to the system; does nothing where the
/// allocator cannot.
void returnToSystem();

} // namespace orvane::FreeMemory
