#include "Model/Results/DisplayNumber.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <limits>

namespace orvane::DisplayNumber {

QString integer(std::int64_t value) {
  // QLocale() is the process's shared default locale, which follows the user's settings.
  const QString text = QLocale().toString(static_cast<qlonglong>(value));
  if (text.isEmpty()) return QString::number(value);
  return text;
}

QString duration(double seconds) {
  // Written as "not at least 60" so that NaN takes the printf branch too.
  if (!(seconds >= 60.0)) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1fs", seconds);
    return QString::fromLatin1(text);
  }
  // Beyond what int64 holds the cast would be undefined; no scan runs that long.
  constexpr double limit = 9.0e18;
  const std::int64_t whole = seconds < limit ? static_cast<std::int64_t>(seconds) : static_cast<std::int64_t>(limit);
  return QStringLiteral("%1m %2s").arg(whole / 60).arg(whole % 60);
}

} // namespace orvane::DisplayNumber
