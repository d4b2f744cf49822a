#pragma once

#include "Model/Services/Clipboard.h"

namespace orvane {

/// The desktop's clipboard through Qt. It needs a QGuiApplication; without one the clipboard is
/// left alone.
class QtClipboard final : public Clipboard {
public:
  void setText(const QString& text) override;
};

} // namespace orvane
