#pragma once

#include <QString>
#include <QUrl>

// The app's three fixed web addresses.
namespace orvane::Links {

/// The product web site.
const QUrl& site();

/// The maker's web site.
const QUrl& artist();

/// The platform vendor's announcement about Rosetta ending after macOS 27.
const QUrl& applePost();

/// The maker's name, as the brand blocks show it.
QString makerName();

/// The maker's address as the Help menu shows it.
QString artistText();

} // namespace orvane::Links
