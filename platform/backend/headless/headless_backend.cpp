#include "platform/backend/headless/headless_backend.h"

#include <algorithm>
#include <cstdio>

#include "platform/backend/headless/png.h"
#include "platform/dos/termination.h"
#include "platform/graph/screen.h"
#include "platform/host/calendar.h"
#include "platform/input/key_buffer.h"

namespace platform {

HeadlessBackend::HeadlessBackend(Options options)
    : snapshot_folder_(std::move(options.snapshot_folder)),
      start_(options.start),
      record_(options.record),
      at_snapshot_(std::move(options.at_snapshot)) {
  auto parsed = ParseKeyScript(options.key_script);
  tokens_.assign(parsed.begin(), parsed.end());
}

void HeadlessBackend::IdleAfterEmptyPoll() {
  now_ms_ += 1;
  const uint64_t activity = Activity();
  const bool only_polled = activity == activity_at_last_poll_;
  activity_at_last_poll_ = activity;
  // The wait is measured on the clock, so the program's own delays between its polls (the
  // line editor looks once a second) count as much as the polls.
  if (now_ms_ <= wait_until_ms_) {
    // A loop that did nothing since its last look but look again would only count the clock
    // up to the wait's end, a millisecond a look: it gets there at once. A loop that delays,
    // draws or reads the clock between its looks keeps every step, and sees what it saw.
    if (only_polled) now_ms_ = wait_until_ms_;
    return;
  }
  if (!TypeNextToken(false)) EndProgram(3, "key script used up");
}

uint64_t HeadlessBackend::Activity() const { return TheScreen().generation + delays_ + clock_reads_; }

void HeadlessBackend::WaitForKey() {
  now_ms_ = std::max(now_ms_, wait_until_ms_);
  if (!TypeNextToken(true)) EndProgram(3, "key script used up");
}

bool HeadlessBackend::TypeNextToken(bool reading) {
  // Settings take effect at once; a read goes on to the next key, a poll answers "no key".
  while (!tokens_.empty()) {
    KeyToken token = std::move(tokens_.front());
    tokens_.pop_front();
    switch (token.kind) {
      case KeyToken::Kind::kPrinter:
        printer_status_ = token.printer_status;
        if (!reading) return true;
        break;
      case KeyToken::Kind::kWait:
        if (!reading) {
          wait_until_ms_ = now_ms_ + token.wait_ms;
          return true;
        }
        now_ms_ += token.wait_ms;
        break;
      case KeyToken::Kind::kKeys:
        WriteSnapshot();
        for (uint8_t code : token.bytes) PushKey(code);
        return true;
      case KeyToken::Kind::kClick:
        WriteSnapshot();
        PushPointerButton(true, token.click_x, token.click_y);
        PushPointerButton(false, token.click_x, token.click_y);
        return true;
      case KeyToken::Kind::kAction:
        // Like a tap on a button that does nothing now: the token is used, no key comes.
        WriteSnapshot();
        PressScreenAction(token.action);
        return true;
    }
  }
  return false;
}

void HeadlessBackend::ColourRegistersWritten() {
  if (record_) register_writes_.push_back({now_ms_, TheScreen().registers});
}

void HeadlessBackend::Tone(unsigned hz) {
  if (record_) tones_.push_back({now_ms_, hz});
}

LocalTime HeadlessBackend::Now() {
  ++clock_reads_;
  return AddMilliseconds(start_, now_ms_);
}

void HeadlessBackend::Shutdown() {
  // Once: a last snapshot that fails ends the program, which shuts the backend down again.
  if (shut_down_) return;
  shut_down_ = true;
  WriteSnapshot();
}

void HeadlessBackend::WriteSnapshot() {
  if (at_snapshot_) at_snapshot_();
  if (!snapshot_folder_) return;
  ++snapshot_count_;
  char name[32];
  std::snprintf(name, sizeof name, "/snapshot-%04d.png", snapshot_count_);
  const Screen& screen = TheScreen();
  // A snapshot that is not there whole is not silently skipped: whoever reads the folder
  // relies on every moment being in it.
  std::string why;
  if (!WritePalettePng(*snapshot_folder_ + name, screen.pixels, kScreenWidth, kScreenHeight, screen.registers, &why)) {
    const std::string folder = *snapshot_folder_;
    snapshot_folder_.reset();  // none after the one that failed, not even the last
    EndProgram(1,
               "VESTREL_SNAPSHOTS: " + std::string(name + 1) + " could not be written in \"" + folder + "\": " + why);
  }
}

}  // namespace platform
