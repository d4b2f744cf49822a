#include "Kit/Lumora.h"

#include <QByteArray>
#include <QtGlobal>

namespace orvane::Lumora {

void useGreyscaleText() {
  // Qt Quick draws text from distance fields and takes sub-pixel (LCD) anti-aliasing when the
  // screen says it has RGB stripes; over the translucent, moving surfaces the coloured edges show
  // as orange and blue fringes. The scene graph reads this once, when its first window is made.
  // A choice of the user's own stands.
  if (!qEnvironmentVariableIsSet("QSG_DISTANCEFIELD_ANTIALIASING")) {
    qputenv("QSG_DISTANCEFIELD_ANTIALIASING", QByteArrayLiteral("gray"));
  }
}

} // namespace orvane::Lumora
