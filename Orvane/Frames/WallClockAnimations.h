#pragma once

// Qt Quick's threaded render loop drives the GUI thread's animations by a fixed 16.67 ms step
// per rendered frame, so on a slow renderer a 0.5 s change can take seconds. This driver
// advances them by the wall clock on a timer of its own, whatever the frames cost.
namespace orvane::WallClockAnimations {

/// Installs the wall-clock driver for the animations of the calling thread (the GUI thread).
/// Must run before the first QQuickWindow is made: the render loop then keeps its own driver
/// out, and its one warning about that is dropped. Idempotent; needs a QCoreApplication.
void install();

/// Brings the running animations up to this moment, as a frame starts, so that what it shows
/// is the state at its start and not at the last tick. Does nothing when no animation runs or
/// the driver is not installed.
void advanceToNow();

} // namespace orvane::WallClockAnimations
