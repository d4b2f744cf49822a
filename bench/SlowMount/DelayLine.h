#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Work that waits a fixed delay after it was added, then runs. The delay is the same for all,
// so the order of arrival is the order of the deadlines, and a few threads that each take the
// oldest piece, sleep until its deadline and run it keep any number of pieces waiting at once.
class DelayLine {
public:
  using Clock = std::chrono::steady_clock;

  DelayLine(std::chrono::microseconds delay, unsigned threadCount) : delay_(delay) {
    for (unsigned i = 0; i < threadCount; ++i) threads_.emplace_back([this] { work(); });
  }

  /// Runs what is still waiting, each at its time, then stops the threads.
  ~DelayLine() {
    {
      const std::lock_guard guard(lock_);
      isStopping_ = true;
    }
    wake_.notify_all();
  }

  DelayLine(const DelayLine&) = delete;
  DelayLine& operator=(const DelayLine&) = delete;

  void add(std::function<void()> work) {
    {
      const std::lock_guard guard(lock_);
      waiting_.push_back({Clock::now() + delay_, std::move(work)});
      peakInFlight_ = std::max(peakInFlight_, ++inFlight_);
    }
    wake_.notify_one();
  }

  /// The most pieces of work that were added and had not finished at one time.
  std::size_t peakInFlight() const {
    const std::lock_guard guard(lock_);
    return peakInFlight_;
  }

private:
  struct Waiting {
    Clock::time_point deadline;
    std::function<void()> work;
  };

  void work() {
    std::unique_lock guard(lock_);
    for (;;) {
      wake_.wait(guard, [this] { return isStopping_ || !waiting_.empty(); });
      if (waiting_.empty()) return;
      Waiting next = std::move(waiting_.front());
      waiting_.pop_front();
      guard.unlock();
      std::this_thread::sleep_until(next.deadline);
      next.work();
      guard.lock();
      --inFlight_;
    }
  }

  const std::chrono::microseconds delay_;
  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::deque<Waiting> waiting_;
  std::size_t inFlight_ = 0;
  std::size_t peakInFlight_ = 0;
  bool isStopping_ = false;
  std::vector<std::jthread> threads_; // last: joined before the rest goes
};
