#pragma once

#include "Records/Plugin.h"
#include "Records/ScanRoot.h"
#include "Records/ScanSummary.h"
#include "Report/ReportHeader.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The plain-text report and the CSV table of a scan. Pure: the date and the home folder come in
// with the header.
namespace orvane::Report {

/// Turns a text that came from outside (a name, a vendor, a path) into what is printed.
/// The default keeps it byte for byte.
using FieldPresenter = std::function<std::string(std::string_view)>;

/// The text report of `plugins` in the given order, grouped into the lost, covered, unreadable
/// and fine sections, under a title line with `header.date`. The summary line uses `summary`,
/// or the summary of `plugins` when none is given. `scanned` gives the folder line (enabled,
/// existing folders only, shortened against `header.home`). Ends with one line feed after its
/// last non-empty line. `present` is applied to each outside text.
std::string text(const std::vector<Plugin>& plugins, const std::vector<ScanRoot>& scanned, const Header& header,
                 const std::optional<ScanSummary>& summary = std::nullopt, const FieldPresenter& present = {});

/// The CSV document: a header and one fully quoted row per plugin, each line ending in "\n".
/// A field that begins with "=", "+", "-", "@", a tab or a carriage return gets a leading
/// apostrophe inside its quotes, so that a spreadsheet shows it as text instead of running it.
std::string csv(const std::vector<Plugin>& plugins);

} // namespace orvane::Report
