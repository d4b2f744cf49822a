/*
 * Checks how QML load errors become one readable line. Small QML sources are compiled by a real
 * engine, and the resulting error list goes to QmlLoadFailure::reason together with a function
 * that answers the package for a module. The compiled-in package list is tested apart from that,
 * so the wording tests do not depend on its contents.
 */
#include "Screens/QmlLoadFailure.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

namespace orvane {

// The one line a window that cannot load its QML gives, from the errors of a real engine.
class QmlLoadFailureTests : public QObject {
  Q_OBJECT

private slots:
  void reason_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("expected");
    QTest::newRow("missingModuleWithItsPackage")
        << QByteArray("import QtQuick\nimport Orvane.MissingForTests\nItem {}\n") << "orvane-missing-for-tests"
        << "the QML module \"Orvane.MissingForTests\" is not installed (Debian package orvane-missing-for-tests)";
    // The import's version number does not appear in the message, and an empty package name drops
    // the whole parenthesis.
    QTest::newRow("missingModuleOffTheList") << QByteArray("import Orvane.MissingForTests 1.0\nItem {}\n") << ""
                                             << "the QML module \"Orvane.MissingForTests\" is not installed";
    // Errors other than a missing module keep Qt's text with its position: 2:8 is the second line,
    // where noSuchProperty starts in column 8.
    QTest::newRow("otherErrorAsQtWritesIt")
        << QByteArray("import QtQuick\nItem { noSuchProperty: 1 }\n") << ""
        << "qrc:/Test.qml:2:8: Cannot assign to non-existent property \"noSuchProperty\"";
  }
  void reason() {
    QFETCH(QByteArray, source);
    QFETCH(QString, package);
    QFETCH(QString, expected);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(source, QUrl(QStringLiteral("qrc:/Test.qml")));
    // Creation is tried only when the source compiled. A row whose QML loads after all gives an
    // object and fails at the next check, before the texts are compared.
    const std::unique_ptr<QObject> object(component.isReady() ? component.create() : nullptr);
    QVERIFY(!object);
    // The lookup answers the row's package whatever module it is asked about.
    QCOMPARE(QmlLoadFailure::reason(component.errors(), [&](const QString&) { return package; }), expected);
  }

  void noErrorsStillGiveAReason() { QCOMPARE(QmlLoadFailure::reason({}), QStringLiteral("the QML could not be loaded")); }

  // The compiled-in list is the program's own: its modules only, each with its package.
  void compiledInListNamesThePackages_data() {
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("package");
    QTest::newRow("layouts") << "QtQuick.Layouts" << "qml6-module-qtquick-layouts";
    QTest::newRow("basicStyle") << "QtQuick.Controls.Basic" << "qml6-module-qtquick-controls";
    QTest::newRow("testsOnly") << "QtTest" << "";
    // "QtQuick.Controls" is the beginning of the listed "QtQuick.Controls.Basic", so the lookup
    // has to compare whole module names.
    QTest::newRow("prefixIsNoMatch") << "QtQuick.Controls" << "";
  }
  void compiledInListNamesThePackages() {
    QFETCH(QString, module);
    QFETCH(QString, package);
    QCOMPARE(QmlLoadFailure::packageProviding(module), package);
  }
};

} // namespace orvane

QTEST_MAIN(orvane::QmlLoadFailureTests)

#include "QmlLoadFailureTests.moc"
