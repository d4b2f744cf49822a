#pragma once

#include <cstdint>

// Whether the calling thread has been waiting on something (a disk, a network share): the
// scan keeps many calls in flight only where calls wait. Each system has its own
// implementation in its platform folder (Linux/), chosen by the build.
namespace orvane::ThreadWaits {

/// How many times the calling thread has given up the processor to wait, since it started. Only
/// differences between two readings mean anything; 0 where the system does not count them.
std::uint64_t voluntaryWaits();

} // namespace orvane::ThreadWaits
