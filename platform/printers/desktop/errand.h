// Work on a thread of its own whose result the program may stop waiting for. The program
// never waits on the outside world longer than it decided to: a thread that is still busy
// when the program gives up finishes by the deadlines of its own requests and its result is
// dropped.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace platform {

template <typename Result>
class Errand {
 public:
  // The work hands its result to publish; it may go on afterwards (to tidy up on the
  // server) without the program waiting for that.
  using Publish = std::function<void(Result)>;

  explicit Errand(std::function<void(const Publish&)> work) : shared_(std::make_shared<Shared>()) {
    std::thread([shared = shared_, work = std::move(work)] {
      const Publish publish = [shared](Result result) {
        const std::lock_guard lock(shared->mutex);
        if (shared->result) return;
        shared->result = std::move(result);
        shared->done.notify_all();
      };
      work(publish);
    }).detach();
  }

  // Waits until the result is there or the time has come; true when it is there.
  bool WaitUntil(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(shared_->mutex);
    return shared_->done.wait_until(lock, until, [&] { return shared_->result.has_value(); });
  }
  bool Ready() {
    const std::lock_guard lock(shared_->mutex);
    return shared_->result.has_value();
  }

  Result Take() {
    const std::lock_guard lock(shared_->mutex);
    return std::move(*shared_->result);
  }

 private:
  struct Shared {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<Result> result;
  };
  std::shared_ptr<Shared> shared_;
};

}  // namespace platform
