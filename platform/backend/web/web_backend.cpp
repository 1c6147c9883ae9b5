// The browser's backend: the screen on the page's canvas through the colour registers, keys
// from the page's key events, the speaker through Web Audio, waits that sleep in the
// browser's event loop until a key or their deadline. It is the browser build's
// MakeBackendFromSettings (backend.h): with ?clock=… in the page's address on the headless
// backend's virtual clock, else on the browser's.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/web/web_keys.h"
#include "platform/dos/termination.h"
#include "platform/graph/screen.h"
#include "platform/graph/screen_size.h"
#include "platform/host/backend.h"
#include "platform/host/calendar.h"
#include "platform/host/present_pacing.h"
#include "platform/input/hot_area_presses.h"
#include "platform/input/key_buffer.h"
#include "platform/input/text_entry.h"
#include "platform/settings.h"

// The page (web/page.js) keeps the canvas, the sound and the key events; the program
// reaches it through Module.page. A wait hands control back to the browser: the promise ends
// at a key (the page calls Module.wakeProgram) or at the deadline, whichever comes first, so
// an idle page wakes only when something happens.
// clang-format off
EM_ASYNC_JS(void, WaitForPageEvent, (int timeout_ms), {
  await new Promise((resolve) => {
    let timer = null;
    const done = () => {
      if (timer !== null) clearTimeout(timer);
      Module.wakeProgram = null;
      resolve();
    };
    if (timeout_ms >= 0) timer = setTimeout(done, timeout_ms);
    Module.wakeProgram = done;
  });
});

EM_JS(void, WakeProgram, (), {
  if (Module.wakeProgram) Module.wakeProgram();
});

// Rows first..last-1 of the canvas's pixels, which are width wide, changed.
EM_JS(void, PaintCanvas, (const uint32_t* rgba, int width, int first, int last), {
  Module.page.paint(HEAPU8.subarray(rgba + first * width * 4, rgba + last * width * 4), width, first, last);
});
// clang-format on

EM_JS(void, PageTone, (int hz), { Module.page.tone(hz); });

EM_JS(void, PageWaitingForKey, (), { Module.page.waitingForKey(); });

EM_JS(double, PageRefreshMs, (), { return Module.page.refreshMs(); });

// The screen's actions for the page's action bar: one line each, the key's name, its label
// and 1 or 0 for whether it applies now, separated by tabs.
EM_JS(void, PageActions, (const char* lines), { Module.page.actions(UTF8ToString(lines)); });

// The line editor waits for text (1) or is done (0): the page focuses its text input or lets
// it go.
// clang-format off
EM_JS(void, PageTextEntry, (int active), { Module.page.textEntry(active !== 0); });
// clang-format on

// Called by the page for the pointer's primary button, at picture coordinates. Only a press
// can mean a key; the release waits in the buffer for the program's next look.
extern "C" EMSCRIPTEN_KEEPALIVE void vestrel_pointer(int pressed, int x, int y) {
  platform::PushPointerButton(pressed != 0, x, y);
  if (pressed != 0) WakeProgram();
}

// Called by the page for a button of its action bar.
extern "C" EMSCRIPTEN_KEEPALIVE void vestrel_action(const char* key_name) {
  if (platform::PressScreenAction(key_name)) WakeProgram();
}

// clang-format off
EM_JS(void, PageWorkAtStake, (int at_stake), { Module.page.workAtStake(at_stake !== 0); });
// clang-format on

// Called by the page for every key event; true when the key is the program's.
extern "C" EMSCRIPTEN_KEEPALIVE int vestrel_key(const char* key, int ctrl, int alt) {
  const bool taken = platform::PushBrowserKey(key, ctrl != 0, alt != 0);
  if (taken) WakeProgram();
  return taken ? 1 : 0;
}

namespace platform {
namespace {

constexpr int kWidth = kScreenWidth;
constexpr int kHeight = kScreenHeight;
constexpr uint32_t kOpaqueBlack = 0xFF000000U;  // a canvas pixel, little-endian as wasm is

class WebBackend final : public Backend {
 public:
  // With a fixed clock (a test setting of the page's address, as VESTREL_CLOCK is for the
  // headless backend) time is the headless backend's virtual time from that start, and keys
  // are taken the way its key script types them, so the same keys lay the same cards on the
  // same screens.
  explicit WebBackend(std::optional<LocalTime> fixed_clock)
      : rgba_(static_cast<size_t>(kWidth) * kHeight, kOpaqueBlack),
        pacing_(std::clamp(PageRefreshMs(), 4.0, 50.0)),
        virtual_clock_(fixed_clock.has_value()),
        virtual_start_(fixed_clock.value_or(LocalTime{})) {}

  void PumpEvents() override {}  // the page pushes keys as they come

  void IdleAfterEmptyPoll() override {
    if (virtual_clock_) {
      virtual_ms_ += 1;
      WaitForTestKey();
      return;
    }
    PresentIfDue();
    Sleep(pacing_.WaitAfterEmptyPoll(pending(), emscripten_get_now()));
  }

  void WaitForKey() override {
    if (virtual_clock_) {
      WaitForTestKey();
      return;
    }
    PresentIfDue();
    // Nothing but a key can end this wait; with the screen shown, the page sleeps until one.
    Sleep(pending() ? std::max(MsUntilPresentDue(), 1) : -1);
  }

  // On the fixed clock the program polls on as the headless backend lets it, so the time it
  // reads (and with it the cards) is the same.
  void SleepUntilKey() override {
    if (virtual_clock_) return;
    PresentIfDue();
    Sleep(pending() ? std::max(MsUntilPresentDue(), 1) : -1);
  }

  void WorkAtStake(bool at_stake) override { PageWorkAtStake(at_stake ? 1 : 0); }

  void Delay(unsigned ms) override {
    pacing_.Woken();
    if (virtual_clock_) {
      virtual_ms_ += ms;
      return;
    }
    const double deadline = emscripten_get_now() + ms;
    for (;;) {
      PresentIfDue();
      const double left = deadline - emscripten_get_now();
      if (left <= 0) return;
      int wait_ms = static_cast<int>(left + 0.999);
      if (pending()) wait_ms = std::min(wait_ms, std::max(1, MsUntilPresentDue()));
      // Keys typed now wait in the buffer; the page pushes them without ending the delay.
      WaitForPageEvent(wait_ms);
    }
  }

  void Tone(unsigned hz) override { PageTone(static_cast<int>(hz)); }

  LocalTime Now() override { return virtual_clock_ ? AddMilliseconds(virtual_start_, virtual_ms_) : HostLocalTime(); }

  uint64_t Milliseconds() override {
    return virtual_clock_ ? virtual_ms_ : static_cast<uint64_t>(emscripten_get_now());
  }

  void DisplayOpened() override {
    pacing_.Forget(TheScreen().generation);
    Present();
  }

  void DisplayClosed() override {
    // Text mode again: the page shows black until the program writes its farewell.
    std::fill(rgba_.begin(), rgba_.end(), kOpaqueBlack);
    PaintCanvas(rgba_.data(), kWidth, 0, kHeight);
    pacing_.NothingToShow(TheScreen().generation);
    shown_valid_ = false;
  }

  void ScreenActionsChanged() override {
    std::string lines;
    for (const ScreenAction& action : CurrentScreenActions()) {
      lines += action.key_name + "\t" + action.label + "\t" + (action.applies ? "1" : "0") + "\n";
    }
    PageActions(lines.c_str());
  }

  void TextEntryChanged(bool active) override { PageTextEntry(active ? 1 : 0); }

  void Shutdown() override {
    PageTone(0);
    PageActions("");
    PageTextEntry(0);
  }

 private:
  bool pending() const { return pacing_.Pending(TheScreen().generation); }

  int MsUntilPresentDue() const { return pacing_.MsUntilDue(emscripten_get_now()); }

  void Sleep(int ms) {
    WaitForPageEvent(ms);
    if (!KeyBufferEmpty()) pacing_.Woken();
  }

  // The moment the headless backend writes a snapshot and types the next token: the screen
  // is shown as it stands, the page is told, and the program sleeps until a key, a press of
  // the pointer or of an action comes. A press on nothing is used up like a click= token
  // that meets no hot area: the program looks again, and that is the next moment.
  void WaitForTestKey() {
    if (pending()) Present();
    PageWaitingForKey();
    if (KeyBufferEmpty()) WaitForPageEvent(-1);
  }

  void PresentIfDue() {
    if (pending() && MsUntilPresentDue() == 0) Present();
  }

  // Only the rows that changed since the last present go to the canvas, unless the colour
  // registers changed: a blinking caret then costs the browser a few rows, not a frame.
  void Present() {
    const Screen& screen = TheScreen();
    int first = 0;
    int last = kHeight;
    if (shown_valid_ && screen.registers == shown_registers_) {
      while (first < last && RowUnchanged(screen, first)) ++first;
      while (last > first && RowUnchanged(screen, last - 1)) --last;
    }
    shown_pixels_ = screen.pixels;
    shown_registers_ = screen.registers;
    shown_valid_ = true;
    pacing_.Presented(screen.generation, emscripten_get_now());
    if (first == last) return;
    const std::array<uint32_t, 256> colours = ColourTable(screen.registers, ChannelOrder::kRedLow);
    for (size_t i = static_cast<size_t>(first) * kWidth; i < static_cast<size_t>(last) * kWidth; ++i) {
      rgba_[i] = colours[screen.pixels[i]];
    }
    PaintCanvas(rgba_.data(), kWidth, first, last);
  }

  bool RowUnchanged(const Screen& screen, int y) const {
    const auto row = static_cast<ptrdiff_t>(y) * kWidth;
    return std::equal(screen.pixels.begin() + row, screen.pixels.begin() + row + kWidth, shown_pixels_.begin() + row);
  }

  std::vector<uint32_t> rgba_;
  // What the canvas shows, as indices and registers; not valid before the first present.
  std::array<uint8_t, kScreenWidth * kScreenHeight> shown_pixels_{};
  std::array<uint8_t, 768> shown_registers_{};
  bool shown_valid_ = false;
  PresentPacing pacing_;
  bool virtual_clock_;
  LocalTime virtual_start_;
  uint64_t virtual_ms_ = 0;
};

}  // namespace

// The browser build has this one backend; VESTREL_VIDEO has nothing to choose. The page puts
// its address's clock setting into VESTREL_CLOCK.
std::unique_ptr<Backend> MakeBackendFromSettings() {
  std::optional<LocalTime> fixed_clock;
  if (auto clock = Setting("VESTREL_CLOCK")) {
    fixed_clock = ParseClockSetting(*clock);
    if (!fixed_clock) EndProgram(1, BadClockSettingMessage(*clock));
  }
  return std::make_unique<WebBackend>(fixed_clock);
}

namespace {

// Before main installs the backend of the settings (the journal's import runs first), the
// services run on the page with the browser's clock. This file is linked into the program
// by MakeBackendFromSettings, so the registration always runs.
std::unique_ptr<Backend> MakeDefaultBackend() { return std::make_unique<WebBackend>(std::nullopt); }

struct DefaultRegistration {
  DefaultRegistration() { SetDefaultBackendMaker(&MakeDefaultBackend); }
} default_registration;

}  // namespace

}  // namespace platform
