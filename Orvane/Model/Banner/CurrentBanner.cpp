/*
 * Holds at most one banner and emits the same changed signal whenever it is replaced or removed,
 * so that every QML property is read again together.
 */
#include "Model/Banner/CurrentBanner.h"

#include <functional>
#include <utility>

namespace orvane {

std::optional<Banner::Kind> CurrentBanner::kind() const {
  if (!banner_) return std::nullopt;
  return banner_->kind;
}

QString CurrentBanner::id() const { return banner_ ? banner_->id.toString(QUuid::WithoutBraces) : QString(); }

QString CurrentBanner::actionTitle() const {
  return banner_ && banner_->actionTitle ? *banner_->actionTitle : QString();
}

bool CurrentBanner::hasAction() const {
  // The last test matters to runAction(): calling an empty std::function throws
  // std::bad_function_call.
  return banner_ && banner_->actionTitle && !banner_->actionTitle->isEmpty() && banner_->action;
}

void CurrentBanner::show(Banner banner) {
  banner_ = std::move(banner);
  emit changed();
}

void CurrentBanner::clear() {
  if (!banner_) return;
  banner_.reset();
  emit changed();
}

void CurrentBanner::runAction() {
  if (!hasAction()) return;
  // A copy: the action may replace the banner, and with it the stored callback.
  const std::function<void()> action = banner_->action;
  action();
}

} // namespace orvane
