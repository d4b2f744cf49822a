#pragma once

#include "Model/Banner/Banner.h"

#include <QObject>
#include <QString>

#include <optional>

namespace orvane {

/// The banner on show above the main pane (`AppModel.banner` in QML). A banner stays until the
/// user dismisses it or another replaces it. Main thread only.
class CurrentBanner : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
  /// The banner's identity; "" while none is on show. A new banner has a new one.
  Q_PROPERTY(QString id READ id NOTIFY changed)
  Q_PROPERTY(bool isWarning READ isWarning NOTIFY changed)
  Q_PROPERTY(bool isSuccess READ isSuccess NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString message READ message NOTIFY changed)
  /// The action button's title; "" when the banner has none.
  Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY changed)
  /// True when the banner has an action and a title for its button.
  Q_PROPERTY(bool hasAction READ hasAction NOTIFY changed)

public:
  using QObject::QObject;

  /// The banner on show; no value when none is.
  const std::optional<Banner>& banner() const { return banner_; }
  /// The kind of the banner on show; no value when none is.
  std::optional<Banner::Kind> kind() const;

  bool isShown() const { return banner_.has_value(); }
  QString id() const;
  bool isWarning() const { return kind() == Banner::Kind::warning; }
  bool isSuccess() const { return kind() == Banner::Kind::success; }
  QString title() const { return banner_ ? banner_->title : QString(); }
  QString message() const { return banner_ ? banner_->message : QString(); }
  QString actionTitle() const;
  bool hasAction() const;

  /// Puts `banner` on show in place of the one there.
  void show(Banner banner);
  /// Takes the banner on show away; nothing changes when none is.
  void clear();

  /// The dismiss button: takes the banner away.
  Q_INVOKABLE void dismiss() { clear(); }
  /// The action button: runs the banner's action, if it has one. The banner stays unless the
  /// action replaces it.
  Q_INVOKABLE void runAction();

signals:
  void changed();

private:
  std::optional<Banner> banner_;
};

} // namespace orvane
