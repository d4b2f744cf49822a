#pragma once

#include <QList>
#include <QQmlEngine>
#include <QQmlError>
#include <QtTest/qtestcase.h>

namespace orvane::testing {

/// Makes every warning of `engine` (a binding loop, a failed assignment, a type error) fail the
/// test function it happens in: such a warning is a fault of the QML, not noise.
inline void failOnQmlWarnings(QQmlEngine& engine) {
  QObject::connect(&engine, &QQmlEngine::warnings, &engine, [](const QList<QQmlError>& warnings) {
    for (const QQmlError& warning : warnings) {
      QTest::qFail(qPrintable(QStringLiteral("QML warning: ") + warning.toString()), __FILE__, __LINE__);
    }
  });
}

} // namespace orvane::testing
