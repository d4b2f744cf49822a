#include "Kit/Lumora.h"
#include "QuickTestSupport/FailOnQmlWarnings.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

// The kit is linked statically; its plugin registers the types and the grain's image provider.
Q_IMPORT_QML_PLUGIN(LumoraPlugin)

class LumoraQuickSetup : public QObject {
  Q_OBJECT

public slots:
  void applicationAvailable() {
#ifdef LUMORA_FORCE_SOLID_PANELS
    // As the design preview does, before anything is drawn.
    orvane::Lumora::setForceSolidPanels();
#endif
  }

  // The module's qmldir sits at qrc:/Lumora, as the app's do.
  void qmlEngineAvailable(QQmlEngine* engine) {
    engine->addImportPath(QStringLiteral("qrc:/"));
    orvane::testing::failOnQmlWarnings(*engine);
  }
};

QUICK_TEST_MAIN_WITH_SETUP(LumoraQuickTests, LumoraQuickSetup)

#include "LumoraQuickTests.moc"
