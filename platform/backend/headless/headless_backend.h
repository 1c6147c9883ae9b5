// No window and no sound: a virtual clock that moves only by the program's delays and by its
// polling (one millisecond per empty poll), keys from a key script typed the way a person
// types, and optional PNG snapshots whenever the program waits for a key.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/headless/key_script.h"
#include "platform/host/backend.h"

namespace platform {

class HeadlessBackend final : public Backend {
 public:
  struct Options {
    std::string key_script;
    std::optional<std::string> snapshot_folder;
    LocalTime start{};
    // Keep every colour-register write and tone with its time, for tests.
    bool record = false;
    // Called at every snapshot moment (a key about to be typed, the end), for tests that
    // look at the screen while the program waits.
    std::function<void()> at_snapshot;
  };
  struct RegisterWrite {
    uint64_t at_ms;
    std::array<uint8_t, 768> registers;
  };
  struct ToneEvent {
    uint64_t at_ms;
    unsigned hz;
  };

  explicit HeadlessBackend(Options options);

  void PumpEvents() override {}
  void IdleAfterEmptyPoll() override;
  void WaitForKey() override;
  void Delay(unsigned ms) override {
    now_ms_ += ms;
    ++delays_;
  }
  void ColourRegistersWritten() override;
  void Tone(unsigned hz) override;
  LocalTime Now() override;
  uint64_t Milliseconds() override {
    ++clock_reads_;
    return now_ms_;
  }
  std::optional<uint8_t> PrinterStatusOverride() override { return printer_status_; }
  void Shutdown() override;

  uint64_t VirtualMs() const { return now_ms_; }
  const std::vector<RegisterWrite>& RegisterWrites() const { return register_writes_; }
  const std::vector<ToneEvent>& Tones() const { return tones_; }
  bool ScriptUsedUp() const { return tokens_.empty() && now_ms_ >= wait_until_ms_; }

 private:
  // The program found the keyboard empty. Types the next due token, if any; returns false
  // when the script is used up.
  bool TypeNextToken(bool reading);
  void WriteSnapshot();
  // What the program did besides polling: changes of the screen, delays, reads of the clock.
  uint64_t Activity() const;

  std::deque<KeyToken> tokens_;
  std::optional<std::string> snapshot_folder_;
  LocalTime start_;
  bool record_;
  std::function<void()> at_snapshot_;
  uint64_t now_ms_ = 0;
  // A wait token makes the next token due only after this moment.
  uint64_t wait_until_ms_ = 0;
  std::optional<uint8_t> printer_status_;
  std::vector<RegisterWrite> register_writes_;
  std::vector<ToneEvent> tones_;
  int snapshot_count_ = 0;
  bool shut_down_ = false;
  uint64_t delays_ = 0;
  uint64_t clock_reads_ = 0;
  uint64_t activity_at_last_poll_ = 0;
};

}  // namespace platform
