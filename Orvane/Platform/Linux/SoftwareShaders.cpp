#include "Platform/Linux/SoftwareShaders.h"

#include <QByteArray>
#include <QtGlobal>

namespace orvane::SoftwareShaders {

void preferQuickCompiles() {
  // Mesa reads it once, when its LLVM back end first starts in the process.
  if (!qEnvironmentVariableIsSet("GALLIVM_PERF")) qputenv("GALLIVM_PERF", QByteArrayLiteral("nopt"));
}

} // namespace orvane::SoftwareShaders
