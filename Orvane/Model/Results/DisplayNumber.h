#pragma once

#include <QString>

#include <cstdint>

// Numbers as the results screen writes them.
namespace orvane::DisplayNumber {

/// The count with the current locale's digit grouping; plain digits if formatting gives nothing.
QString integer(std::int64_t value);

/// Elapsed seconds: "12.3s" below a minute, else "2m 5s".
QString duration(double seconds);

} // namespace orvane::DisplayNumber
