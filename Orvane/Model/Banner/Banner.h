#pragma once

#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace orvane {

/// The message on show above the main pane. Every banner built gets a fresh id, so two banners
/// with equal texts still differ.
struct Banner {
  enum class Kind { info, warning, success };

  QUuid id = QUuid::createUuid();
  Kind kind = Kind::info;
  QString title;
  QString message;
  std::optional<QString> actionTitle;
  std::function<void()> action; ///< run on the main thread when the action button is pressed
};

} // namespace orvane
