/*
 * Holds the fixed addresses as Latin-1 literals and hands them out as parsed URLs. Each URL is
 * built on its first call and kept in a function-local static, so the returned references stay
 * valid between calls.
 */
#include "Screens/Links.h"

namespace orvane::Links {

namespace {

constexpr const char* maker = "Lumora Studio";
constexpr const char* siteAddress = "https://orvane.app";
constexpr const char* artistAddress = "https://lumora.studio";
constexpr const char* applePostAddress = "https://developer.apple.com/documentation/apple-silicon/about-the-rosetta-translation-environment";

} // namespace

const QUrl& site() {
  static const QUrl url(QString::fromLatin1(siteAddress));
  return url;
}

const QUrl& artist() {
  static const QUrl url(QString::fromLatin1(artistAddress));
  return url;
}

const QUrl& applePost() {
  static const QUrl url(QString::fromLatin1(applePostAddress));
  return url;
}

QString makerName() { return QString::fromLatin1(maker); }

// Only the host name is left, without scheme or path, so the text follows the address constant.
QString artistText() { return artist().host(); }

} // namespace orvane::Links
