#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>
#include <string_view>

// How the core's strings cross into Qt and back, in one place. Paths and file names are the
// file system's bytes and go through QFile's name codec, so that a name that is not UTF-8 comes
// back to the same bytes; every other core text (names, vendors, labels, reports) is UTF-8.
namespace orvane::CoreText {

/// A UTF-8 text of the core as a QString; bytes that are not UTF-8 become U+FFFD.
inline QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// A path or file name of the core as Qt spells it.
inline QString fromPath(std::string_view path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

/// The file-system bytes of a path Qt spells; fromPath(toPath(p)) == p.
inline std::string toPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

} // namespace orvane::CoreText
