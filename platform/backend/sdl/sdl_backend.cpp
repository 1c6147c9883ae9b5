#include "platform/backend/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/backend/sdl/sdl_action_menu.h"
#include "platform/backend/sdl/sdl_audio.h"
#include "platform/backend/sdl/sdl_events.h"
#include "platform/backend/sdl/sdl_timing_log.h"
#include "platform/backend/sdl/sdl_window.h"
#include "platform/dos/termination.h"
#include "platform/graph/screen.h"
#include "platform/host/calendar.h"
#include "platform/host/present_pacing.h"

namespace platform {
namespace {

constexpr Uint64 kLongWaitMs = PresentPacing::kLongWaitMs;

// What went wrong when no display could be used: the display the environment names did not
// answer, or it names none.
std::string NoDisplayMessage() {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = SDL_getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    if (!named.empty()) named += " nor ";
    named += std::string(variable) + "=" + value;
  }
  if (named.empty()) {
    return "VESTREL needs a graphical display, and none was found (DISPLAY and WAYLAND_DISPLAY are not set); "
           "VESTREL_VIDEO=headless runs it without one.";
  }
  return "VESTREL needs a graphical display, and the display " + named +
         " could not be opened; "
         "VESTREL_VIDEO=headless runs it without one.";
}

// The window backend in its parts: the events (sdl_events.h), the window and its presents
// (sdl_window.h), the speaker (sdl_audio.h) and the action list (sdl_action_menu.h). This
// class only says which part does what when the program waits.
class SdlBackend final : public Backend {
 public:
  SdlBackend() {
    // The window shows a 640x480 picture scaled by a whole factor, which SDL's software
    // renderer does quickly. An OpenGL renderer costs far more than it saves: the GL driver
    // maps a lot of memory, and on a machine without a GPU (a virtual or remote desktop) its
    // rasteriser threads wake for every present, even for a blinking caret. Left at the
    // default, SDL would even open a GL context at start-up to decide how to back the window's
    // surface. SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the environment still
    // choose otherwise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      EndProgram(1, NoDisplayMessage() + " (" + SDL_GetError() + ")");
    }
    // Without a display SDL falls back to drivers that show nothing; a user would see a
    // program that seems to hang. Only take them when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
      SDL_Quit();
      EndProgram(1, NoDisplayMessage());
    }
  }

  // The program shuts the backend down before it ends; the window goes with the process
  // (sdl_window.h).
  ~SdlBackend() override = default;

  void PumpEvents() override { events_.Pump(); }

  void IdleAfterEmptyPoll() override {
    if (timing_.on()) timing_.Wait(TheScreen().generation);
    window_.PresentIfDue();
    audio_.CloseWhenSilent();
    // Yield until the window system has something for us, at most one display refresh: an
    // idle busy loop then costs little of a core (each wake-up of a thread costs time), and a
    // key still ends the wait at once. Once the program has only polled for a while (a screen
    // waiting for a key, watching the printer), the waits grow longer, which lowers the load
    // of the board and the browser further; the next key, present or delay makes them short
    // again.
    const int wait_ms = window_.WaitAfterEmptyPoll();
    // The wait has pumped the window system already; pump again at once only for an event.
    if (SDL_WaitEventTimeout(nullptr, wait_ms) != 0) {
      events_.EventArrived();
    } else {
      events_.AskedJustNow();
    }
  }

  void WaitForKey() override {
    if (timing_.on()) timing_.Wait(TheScreen().generation);
    window_.PresentIfDue();
    audio_.CloseWhenSilent();
    const Uint64 until_due = window_.Pending() ? window_.MsUntilPresentDue() : 100;
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(std::clamp<Uint64>(until_due, 1, 100))) != 0) {
      events_.EventArrived();
    }
  }

  void Delay(unsigned ms) override {
    window_.Woken();
    const Uint64 deadline = SDL_GetPerformanceCounter() + SDL_GetPerformanceFrequency() * ms / 1000;
    // A frame that is due when the wait begins is presented at once (a fade step shows
    // then); one that falls due later only when it fits before the end of the wait, so a
    // wait keeps its length: the twenty steps of a fade take 200 ms, not 200 ms plus presents.
    bool beginning = true;
    for (;;) {
      PumpEvents();
      const bool present_fits = beginning || SDL_GetPerformanceCounter() + window_.PresentCost() < deadline;
      beginning = false;
      if (present_fits) window_.PresentIfDue();
      const Uint64 now = SDL_GetPerformanceCounter();
      if (now >= deadline) return;
      const Uint64 left_ms = (deadline - now) * 1000 / SDL_GetPerformanceFrequency();
      Uint64 wait_ms = left_ms;
      if (present_fits && window_.Pending()) wait_ms = std::min(wait_ms, window_.MsUntilPresentDue());
      if (wait_ms == 0) {
        SDL_Delay(0);
        continue;
      }
      // A long delay (the title screen's 15 s) still looks at the window system now and
      // then, so that closing the window ends the program at once.
      SDL_Delay(static_cast<Uint32>(std::min(wait_ms, kLongWaitMs)));
    }
  }

  // Colour registers show at the program's next wait, like pixels: for a fade step that is
  // the step's own delay, which then keeps its length. Presenting at the write itself would
  // add the present to every step and, in the browser, which sets a card's palette before
  // it puts the card's picture, flash the old picture in the new colours and hold the
  // finished frame back by a display refresh.
  void ColourRegistersWritten() override {}

  void Tone(unsigned hz) override { audio_.Tone(hz); }

  LocalTime Now() override { return HostLocalTime(); }

  uint64_t Milliseconds() override { return SDL_GetTicks64(); }

  void ScreenActionsChanged() override {
    // A menu of the screen before would press keys the new one gives other meanings.
    if (!menu_.open()) return;
    menu_.Close();
    window_.ShowAgain();
  }

  void DisplayOpened() override { window_.Open(); }

  void DisplayClosed() override { window_.Close(); }

  void Shutdown() override {
    window_.Close();
    audio_.Close();
    if (SDL_WasInit(0) != 0) SDL_Quit();
  }

 private:
  TimingLog timing_;
  SdlActionMenu menu_;
  SdlWindow window_{menu_, timing_};
  SdlEvents events_{window_, menu_, timing_};
  SdlAudio audio_;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace platform
