// What the backends with a picture on a real display share: when a changed screen is
// presented (at most once a display refresh), how long the program sleeps after it found the
// keyboard empty, and the colour registers as the display's 32-bit colours.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace platform {

// 6-bit register value to 8 bits, spreading 0..63 over 0..255.
constexpr uint8_t ScaleRegister(uint8_t value) {
  return static_cast<uint8_t>(((value & 63) << 2) | ((value & 63) >> 4));
}

// Where red and blue go in a 32-bit colour; alpha is always opaque, in the top byte.
enum class ChannelOrder {
  kRedHigh,  // 0xAARRGGBB: an SDL texture's RGB888
  kRedLow,   // 0xAABBGGRR: a canvas's bytes red, green, blue, alpha on a little-endian machine
};

// The 256 colours of the registers (red, green and blue of each, 6 bits).
std::array<uint32_t, 256> ColourTable(std::span<const uint8_t, 768> registers, ChannelOrder order);

// Times are in milliseconds of the backend's own clock.
class PresentPacing {
 public:
  // The first waits after empty polls are a refresh long; after this many in a row without a
  // present, a key or a delay they grow to kLongWaitMs.
  static constexpr int kPollsBeforeLongWaits = 60;
  static constexpr int kLongWaitMs = 100;

  explicit PresentPacing(double refresh_ms) : refresh_ms_(refresh_ms) {}

  void SetRefreshMs(double refresh_ms) { refresh_ms_ = refresh_ms; }
  // A whole display refresh, rounded down.
  int RefreshMs() const { return static_cast<int>(refresh_ms_); }

  // The screen of this generation has not been presented yet.
  bool Pending(uint64_t generation) const { return generation != presented_generation_; }
  // The next present is due in this many whole milliseconds (rounded up), 0 when it is due.
  int MsUntilDue(double now_ms) const {
    const double since = now_ms - last_present_ms_;
    return since >= refresh_ms_ ? 0 : static_cast<int>(refresh_ms_ - since + 0.999);
  }
  bool Due(uint64_t generation, double now_ms) const { return Pending(generation) && MsUntilDue(now_ms) == 0; }

  void Presented(uint64_t generation, double now_ms) {
    presented_generation_ = generation;
    last_present_ms_ = now_ms;
    empty_polls_ = 0;
  }
  // The screen of this generation is presented again even if it has been already.
  void Forget(uint64_t generation) { presented_generation_ = generation - 1; }
  // The screen of this generation is not to be presented (the display shows something else).
  void NothingToShow(uint64_t generation) { presented_generation_ = generation; }
  // A key, a delay or a present: the next waits after empty polls are short again.
  void Woken() { empty_polls_ = 0; }

  // The sleep after an empty poll: a refresh, or kLongWaitMs once the program has only polled
  // for a while; with a changed screen, until its present is due (1 ms at least).
  int WaitAfterEmptyPoll(bool pending, double now_ms) {
    int wait_ms = empty_polls_ < kPollsBeforeLongWaits ? RefreshMs() : kLongWaitMs;
    if (empty_polls_ < kPollsBeforeLongWaits) ++empty_polls_;
    if (pending) wait_ms = std::clamp(MsUntilDue(now_ms), 1, RefreshMs());
    return wait_ms;
  }

 private:
  uint64_t presented_generation_ = 0;
  double last_present_ms_ = 0;
  double refresh_ms_;
  int empty_polls_ = 0;
};

}  // namespace platform
