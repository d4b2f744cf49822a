#pragma once

#include <chrono>
#include <string>

namespace orvane::Report {

/// What the head of the text report says beyond the scan itself: the day it was made and the
/// home folder that the folder line shortens to "~".
struct Header {
  std::chrono::year_month_day date;
  std::string home;
};

/// Today's date in UTC and the running process's home folder: what the entry points pass in.
Header currentHeader();

/// The date as an ISO 8601 calendar date ("2026-03-04"), the year written with four digits.
std::string isoDate(std::chrono::year_month_day date);

} // namespace orvane::Report
