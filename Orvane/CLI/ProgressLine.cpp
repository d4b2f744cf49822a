/*
 * Draws a scan's progress on one terminal line and redraws it from a second thread. The worker
 * sleeps on a condition variable; at each timeout it asks the status callback for a snapshot, lets
 * ProgressLine decide whether bytes are due, and writes them. The mutex guards the stop flag and
 * is also held during a redraw, so stopping waits for a half-written line. stop() then joins the
 * worker before erasing, which leaves one thread at the stream.
 */
#include "CLI/ProgressLine.h"

#include <string_view>
#include <system_error>

namespace orvane::CLI {

namespace {

constexpr std::string_view toLineStart = "\r";
constexpr std::string_view clearToEnd = "\x1B[K";
constexpr std::string_view ellipsis = "\xE2\x80\xA6";
constexpr std::string_view separator = " \xC2\xB7 ";
constexpr std::size_t fallbackColumns = 80;

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters, not bytes: the text is valid UTF-8 once escaped for the terminal.
std::size_t characters(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += isContinuationByte(c) ? 0 : 1;
  return count;
}

// The last `count` characters of `text`.
std::string_view lastCharacters(std::string_view text, std::size_t count) {
  // Walks back byte by byte but counts a character at its lead byte, so the cut never splits one:
  // the last character of "a/é" is both bytes of "é".
  std::size_t at = text.size();
  for (std::size_t seen = 0; at > 0 && seen < count;) {
    --at;
    if (!isContinuationByte(text[at])) ++seen;
  }
  return text.substr(at);
}

} // namespace

ProgressLine::ProgressLine(Clock::time_point start, std::size_t columns)
    : start_(start), columns_(columns == 0 ? fallbackColumns : columns) {}

std::string ProgressLine::text(const ScanStatus& status, std::size_t columns) {
  // One column stays free, because a full row could wrap and the carriage return would then miss
  // the line's start.
  const std::size_t width = (columns == 0 ? fallbackColumns : columns) - 1;
  std::string line = std::to_string(status.inspected) + (status.inspected == 1 ? " bundle" : " bundles") + " inspected";
  // This test also keeps the unsigned subtraction below from wrapping. With 80 columns, "12
  // bundles inspected" takes 20 characters and the separator 3, which leaves 56 of 79 for the
  // folder; a longer path shows as the ellipsis and its last 55.
  if (status.folder.empty() || characters(line) + characters(separator) >= width) return line;
  const std::size_t room = width - characters(line) - characters(separator);
  line += separator;
  if (characters(status.folder) <= room) return line + status.folder;
  // The end of a path says most about where the scan is.
  if (room <= 1) return line + std::string(ellipsis);
  return line + std::string(ellipsis) + std::string(lastCharacters(status.folder, room - 1));
}

std::string ProgressLine::update(Clock::time_point now, const ScanStatus& status) {
  if (now - start_ < delay) return {};
  if (isShown_ && now - drawnAt_ < interval) return {};
  std::string line = text(status, columns_);
  // An unchanged text leaves drawnAt_ alone, so the next change need not wait a fresh interval.
  if (isShown_ && line == drawn_) return {};
  isShown_ = true;
  drawnAt_ = now;
  drawn_ = line;
  // The new text overwrites the old one first, and the clear then removes what a longer earlier
  // line left behind.
  return std::string(toLineStart) + line + std::string(clearToEnd);
}

std::string ProgressLine::erase() {
  if (!isShown_) return {};
  isShown_ = false;
  drawn_.clear();
  return std::string(toLineStart) + std::string(clearToEnd);
}

ProgressDisplay::ProgressDisplay(std::ostream& terminal, std::size_t columns, std::function<ScanStatus()> status)
    : terminal_(terminal), status_(std::move(status)), line_(ProgressLine::Clock::now(), columns) {
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    // No thread, no progress line: the scan and its report go on as in a pipe.
  }
}

void ProgressDisplay::run() {
  std::unique_lock guard(lock_);
  auto next = ProgressLine::Clock::now() + ProgressLine::delay;
  // The wait returns the predicate: false at a timeout, which means redraw, and true once
  // stopping. The lock is released only while waiting, so a status callback that called stop()
  // would deadlock.
  while (!wake_.wait_until(guard, next, [this] { return isStopping_; })) {
    const std::string bytes = line_.update(ProgressLine::Clock::now(), status_());
    if (!bytes.empty()) {
      terminal_ << bytes;
      terminal_.flush();
    }
    // Counted from after the write, so a slow terminal does not pile up overdue redraws.
    next = ProgressLine::Clock::now() + ProgressLine::interval;
  }
}

void ProgressDisplay::stop() {
  {
    const std::lock_guard guard(lock_);
    // The destructor calls stop() again after an explicit call; the second one must not write to
    // the terminal.
    if (isStopping_) return;
    isStopping_ = true;
  }
  wake_.notify_all();
  // Not joinable when the thread could not start. After the join, line_ belongs to this thread and
  // needs no lock.
  if (thread_.joinable()) thread_.join();
  const std::string bytes = line_.erase();
  if (!bytes.empty()) {
    terminal_ << bytes;
    terminal_.flush();
  }
}

} // namespace orvane::CLI
