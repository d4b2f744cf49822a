#pragma once

#include "Base/QueuedHandOff.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <utility>

namespace orvane {

/// Queues `task(target)` on the main thread, from any thread. The receiver is the application
/// object, which outlives every model part, and `target` is looked up only there, on the thread
/// that deletes it: a target gone by then drops the task. Tasks posted from one thread run in
/// the order they were posted.
template <typename Target, typename Task> void postToMain(QPointer<Target> target, Task task) {
  QCoreApplication* const application = QCoreApplication::instance();
  if (!application) return;
  QueuedHandOff::handingOver();
  QMetaObject::invokeMethod(
      application,
      [target = std::move(target), task = std::move(task)]() mutable {
        QueuedHandOff::tookOver();
        if (Target* const alive = target.data()) task(*alive);
      },
      Qt::QueuedConnection);
}

} // namespace orvane
