#pragma once

#include <string_view>

// The opt-in timing trace: with ORVANE_TRACE=1 each mark writes "trace +<ms>ms <label>" to
// standard error in one write; otherwise a mark costs one flag test. Safe on any thread.
namespace orvane::Trace {

/// True when the environment held ORVANE_TRACE=1 exactly when first asked.
bool enabled();

/// Writes one trace line when enabled.
void mark(std::string_view label);

} // namespace orvane::Trace
