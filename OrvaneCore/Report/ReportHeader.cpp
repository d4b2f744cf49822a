/*
 * Supplies the date and home folder for the report's head and formats the date.
 */
#include "Report/ReportHeader.h"

#include "FileSystem/HomeDirectory.h"

namespace orvane::Report {

namespace {

// 3 gives "03" and 12 stays "12".
std::string twoDigits(unsigned value) { return (value < 10 ? "0" : "") + std::to_string(value); }

} // namespace

Header currentHeader() {
  // The system clock counts in UTC, so flooring to days gives the UTC date, which near midnight
  // can differ from the local one.
  return Header{.date = std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())},
                .home = FileSystem::homeDirectory()};
}

std::string isoDate(std::chrono::year_month_day date) {
  std::string year = std::to_string(static_cast<int>(date.year()));
  // Pads on the left: 987 becomes "0987".
  if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
  return year + "-" + twoDigits(static_cast<unsigned>(date.month())) + "-" + twoDigits(static_cast<unsigned>(date.day()));
}

} // namespace orvane::Report
