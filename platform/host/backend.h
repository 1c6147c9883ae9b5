// The host beneath the DOS services: a window or nothing, real or virtual time, the speaker,
// the clock. The program never talks to a backend directly; the services in platform/dos,
// the input in platform/input and the graphics library do.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

struct LocalTime {
  int year = 1996;
  int month = 11;
  int day = 19;
  int day_of_week = 2;  // 0 Sunday .. 6 Saturday
  int hour = 9;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Moves host input into the key buffer. Called by every keyboard test.
  virtual void PumpEvents() = 0;
  // The program asked for a key and none was waiting: yield about a millisecond.
  virtual void IdleAfterEmptyPoll() = 0;
  // The program wants to read a key and none is waiting: wait until one may have arrived.
  virtual void WaitForKey() = 0;
  virtual void Delay(unsigned ms) = 0;
  // The colour registers were written (pixels are noticed through the screen's generation).
  virtual void ColourRegistersWritten() {}
  // The graphics driver was opened or closed (text mode again).
  virtual void DisplayOpened() {}
  virtual void DisplayClosed() {}
  virtual void Tone(unsigned hz) = 0;  // 0 silences the speaker
  virtual LocalTime Now() = 0;
  // Milliseconds since the backend started, for measuring waits.
  virtual uint64_t Milliseconds() = 0;
  // Nothing but input can change what the program shows: sleep until some may have arrived
  // (the caller looks, and comes back if it was nothing it takes). Where
  // an empty poll costs nothing worth saving (and on the virtual clocks, whose time the
  // polls advance) this returns at once and the program polls on.
  virtual void SleepUntilKey() {}
  // Whether leaving the program now would lose the user's work; a host that can be left
  // without the program's say (the browser's tab) asks first while it would.
  virtual void WorkAtStake(bool at_stake) { static_cast<void>(at_stake); }
  // A printer status forced by the key script, if any.
  virtual std::optional<uint8_t> PrinterStatusOverride() { return std::nullopt; }
  // The screen's actions changed (platform/input/hot_areas.h): a backend that shows them
  // updates its list.
  virtual void ScreenActionsChanged() {}
  // The line editor began (true) or stopped (false) waiting for typed text; a backend with an
  // on-screen keyboard opens or closes it.
  virtual void TextEntryChanged(bool /*active*/) {}
  // The program is about to end: write what must be written, close the window.
  virtual void Shutdown() {}
};

Backend& ActiveBackend();
void InstallBackend(std::unique_ptr<Backend> backend);
// The backend chosen by VESTREL_VIDEO: "sdl" (default) or "headless"; in the browser build
// the web backend.
std::unique_ptr<Backend> MakeBackendFromSettings();
// What ActiveBackend makes when none was installed (unit tests and tools use it; the program
// installs its own at start-up): the backend library registers it as the program starts,
// headless with no keys on the desktop, the web backend in the browser build.
using BackendMaker = std::unique_ptr<Backend> (*)();
void SetDefaultBackendMaker(BackendMaker maker);

}  // namespace platform
