/*
 * Holds the current outcome with its derived summary and index, and narrows it to the visible rows
 * by slice, format and search query. A new outcome goes through install(), which rebuilds the
 * derived data and the chips; after that, as after a filter change, refreshVisible() asks the
 * index for matching positions and hands them to the list model. Setters store the new value and
 * update chips and rows before they emit their own signal, so handlers read a consistent state.
 */
#include "Model/Results/Results.h"

#include "Model/CoreText.h"
#include "Model/Results/DisplayNumber.h"
#include "Model/Results/FilterChipList.h"
#include "Model/Results/PluginListModel.h"
#include "Model/Results/ResultTexts.h"

#include <algorithm>
#include <utility>

namespace orvane {

Results::Results(QObject* parent)
    : QObject(parent), visibleList_(new PluginListModel(this)), sliceChips_(new FilterChipList(this)),
      formatChips_(new FilterChipList(this)) {
  // Even without an outcome this fills the chips: the slices with zero counts and the single "Any
  // format" entry.
  install(nullptr);
  // Needed here because setSlice() returns early for the slice already set, so it would never mark
  // the initial one.
  sliceChips_->setChosenValue(rawValue(slice_));
}

Results::~Results() = default;

// --- The outcome ---

void Results::install(std::shared_ptr<const ScanOutcome> outcome) {
  // The summary and index below are derived from outcome_, so it is replaced first and all three
  // change together. Callers must run refreshVisible() afterwards, since the list model still
  // holds the previous outcome and its positions.
  outcome_ = std::move(outcome);
  summary_ = outcome_ ? outcome_->summary() : ScanSummary();
  index_ = outcome_ ? PluginIndex(outcome_->plugins) : PluginIndex();

  std::vector<FilterChipList::Chip> slices;
  for (Slice slice : allSlices) slices.push_back({ResultTexts::sliceChipTitle(slice, summary_), rawValue(slice)});
  sliceChips_->setChips(std::move(slices));
  std::vector<FilterChipList::Chip> formats{{QStringLiteral("Any format"), QString()}};
  for (PluginFormat format : formatsPresent())
    formats.push_back({CoreText::fromUtf8(label(format)), CoreText::fromUtf8(rawValue(format))});
  formatChips_->setChips(std::move(formats));
}

void Results::setOutcome(ScanOutcome outcome) {
  install(std::make_shared<const ScanOutcome>(std::move(outcome)));
  refreshVisible();
  emit outcomeChanged();
}

void Results::openOutcome(ScanOutcome outcome) {
  // Every field first, then the signals, so that no observer sees half a change.
  install(std::make_shared<const ScanOutcome>(std::move(outcome)));
  const Slice opening = openingSlice(summary_);
  // Compared before slice_ is overwritten. The fields are assigned directly because setSlice() and
  // setFormat() would each refresh the rows and emit before the rest is in place.
  const bool isSliceChanged = opening != slice_;
  slice_ = opening;
  sliceChips_->setChosenValue(rawValue(slice_));
  const bool isFormatChanged = format_.has_value();
  format_.reset();
  formatChips_->setChosenValue(QString());
  // One refresh covers the new outcome and both filters; query_ is untouched, so the previous
  // search still narrows the rows.
  refreshVisible();

  emit outcomeChanged();
  if (isSliceChanged) emit sliceChanged();
  if (isFormatChanged) emit formatChanged();
}

int Results::scannedFolderCount() const {
  if (!outcome_) return 0;
  return static_cast<int>(std::count_if(outcome_->roots.begin(), outcome_->roots.end(),
                                        [](const ScanRoot& root) { return root.isEnabled && root.exists; }));
}

QString Results::elapsedText() const { return outcome_ ? DisplayNumber::duration(outcome_->elapsed) : QString(); }

QStringList Results::unreadableRootList() const {
  QStringList paths;
  if (!outcome_) return paths;
  for (const std::string& path : outcome_->unreadableRoots) paths << CoreText::fromPath(path);
  return paths;
}

QString Results::headline() const { return ResultTexts::headline(summary_); }

QString Results::subtitle() const { return ResultTexts::subtitle(summary_, scannedFolderCount(), elapsedText()); }

QString Results::lostCountText() const { return DisplayNumber::integer(summary_.lost); }

QString Results::coveredCountText() const { return DisplayNumber::integer(summary_.covered); }

QString Results::fineCountText() const { return DisplayNumber::integer(summary_.fine()); }

QString Results::unreadableCountText() const { return DisplayNumber::integer(summary_.unreadable); }

QString Results::emptyListText() const { return ResultTexts::emptyListText(summary_.total > 0); }

// --- The filters ---

void Results::setSlice(Slice slice) {
  if (slice == slice_) return;
  slice_ = slice;
  sliceChips_->setChosenValue(rawValue(slice_));
  refreshVisible();
  emit sliceChanged();
}

void Results::setSliceRawValue(const QString& raw) {
  // An unknown text leaves the current slice in place and sends no signal.
  if (const std::optional<Slice> slice = sliceFromRawValue(raw)) setSlice(*slice);
}

void Results::setFormat(std::optional<PluginFormat> format) {
  if (format == format_) return;
  format_ = format;
  // formatRawValue() reads format_, so the assignment has to come first. With no format it returns
  // the empty value carried by the "Any format" chip.
  formatChips_->setChosenValue(formatRawValue());
  refreshVisible();
  emit formatChanged();
}

QString Results::formatRawValue() const { return format_ ? CoreText::fromUtf8(rawValue(*format_)) : QString(); }

void Results::setFormatRawValue(const QString& raw) {
  // Empty text has to be handled before the lookup, because it means no filter rather than an
  // unknown format.
  if (raw.isEmpty()) {
    setFormat(std::nullopt);
    return;
  }
  if (const std::optional<PluginFormat> format = formatFromRawValue(raw.toStdString())) setFormat(*format);
}

void Results::setSearchText(const QString& text) {
  if (text == searchText_) return;
  searchText_ = text;
  std::string query = PluginIndex::query(text.toStdString());
  // Blanks added at either end do not change what shows.
  const bool isQueryChanged = query != query_;
  query_ = std::move(query);
  // Going from "verb" to "verb " leaves the query equal, so the rows are not reset;
  // searchTextChanged is still sent because the text itself differs.
  if (isQueryChanged) refreshVisible();
  emit searchTextChanged();
}

void Results::refreshVisible() {
  std::vector<std::size_t> rows;
  if (outcome_) rows = index_.matching(slice_, format_, query_);
  // The list receives the outcome along with the positions, as they are valid only for that
  // outcome's plugins. It shares ownership, so its rows stay readable until the next call.
  visibleList_->setRows(outcome_, std::move(rows));
  emit visiblePluginsChanged();
}

// Returns copies, in list order, that stay valid after the outcome is replaced. The dereference
// relies on the index giving only positions inside the outcome's plugins, since plugin() returns
// null for others.
std::vector<Plugin> Results::visiblePlugins() const {
  std::vector<Plugin> plugins;
  plugins.reserve(static_cast<std::size_t>(visibleList_->count()));
  for (int row = 0; row < visibleList_->count(); ++row) plugins.push_back(*visibleList_->plugin(row));
  return plugins;
}

int Results::visibleCount() const { return visibleList_->count(); }

} // namespace orvane
