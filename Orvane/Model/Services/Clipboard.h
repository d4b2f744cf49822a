#pragma once

#include <QString>

namespace orvane {

/// The desktop's clipboard. Main thread only.
class Clipboard {
public:
  virtual ~Clipboard() = default;

  /// Replaces the clipboard's content with exactly this plain text.
  virtual void setText(const QString& text) = 0;
};

} // namespace orvane
