#pragma once

#include <QList>
#include <QQmlError>
#include <QString>

#include <functional>

// Why the QML of a window could not be loaded, in one line a user can act on: a missing QML
// module is named together with the Debian package that provides it.
namespace orvane::QmlLoadFailure {

/// The Debian package that provides `module` (such as "QtQuick.Layouts"), from the compiled-in
/// list of the modules the program imports; "" for a module not on the list.
QString packageProviding(const QString& module);

/// The reason for `errors` of a component that did not load, without a line feed: for the
/// first error that names a module, "the QML module "<module>" is not installed (Debian
/// package <package>)", the package part left out when `packageOf` gives ""; else the first
/// error as Qt writes it; "the QML could not be loaded" when there is none.
QString reason(const QList<QQmlError>& errors,
               const std::function<QString(const QString&)>& packageOf = packageProviding);

} // namespace orvane::QmlLoadFailure
