/*
 * Turns QML load errors into one message by looking for a quoted module name and asking a
 * replaceable lookup for its package. The default lookup rereads the compiled-in table on each
 * call.
 */
#include "Screens/QmlLoadFailure.h"

#include <QFile>
#include <QRegularExpression>

namespace orvane::QmlLoadFailure {

QString packageProviding(const QString& module) {
  QFile table(QStringLiteral(":/orvane/qml-modules.txt"));
  if (!table.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  while (!table.atEnd()) {
    // Trimming also takes off the line feed, which would otherwise split into a third, empty field
    // and fail the two-field test below.
    const QString line = QString::fromUtf8(table.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
    if (fields.size() == 2 && fields[0] == module) return fields[1];
  }
  return {};
}

QString reason(const QList<QQmlError>& errors, const std::function<QString(const QString&)>& packageOf) {
  // Qt writes 'module "QtQuick.Layouts" is not installed', and 'module "…" plugin "…" not
  // found' when the module's folder is there but its plugin is not.
  static const QRegularExpression missingModule(QStringLiteral("module \"([^\"]+)\""));
  // An error that names a module wins over earlier ones that do not, because the missing module is
  // what the user can install.
  for (const QQmlError& error : errors) {
    const QRegularExpressionMatch match = missingModule.match(error.description());
    if (!match.hasMatch()) continue;
    const QString module = match.captured(1);
    const QString package = packageOf(module);
    QString text = QStringLiteral("the QML module \"%1\" is not installed").arg(module);
    if (!package.isEmpty()) text += QStringLiteral(" (Debian package %1)").arg(package);
    return text;
  }
  if (!errors.isEmpty()) return errors.first().toString();
  return QStringLiteral("the QML could not be loaded");
}

} // namespace orvane::QmlLoadFailure
