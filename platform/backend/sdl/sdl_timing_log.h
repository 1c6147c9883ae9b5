// With VESTREL_TIMING_LOG set to a file, the window writes one line per key event and per
// click into the picture, per present and for the first wait for a key after a key, each with
// the time in microseconds, so a benchmark can tell how long a key takes to reach the window.
// Unset, it costs a test of a null pointer per event and per present.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>

namespace platform {

class TimingLog {
 public:
  // A file that cannot be written ends the program with exit code 1: a benchmark that asked
  // for the log must not measure a run without one.
  TimingLog();
  ~TimingLog();
  TimingLog(const TimingLog&) = delete;
  TimingLog& operator=(const TimingLog&) = delete;

  bool on() const { return file_ != nullptr; }
  // The display's refresh rate, 0 when the display does not say.
  void Window(int refresh_hz);
  void Key(SDL_Keycode key);
  void Click();
  void Wait(uint64_t generation);
  // A present from its start (a performance-counter reading) to now.
  void Present(Uint64 started, uint64_t generation);

 private:
  static unsigned long long Micros(Uint64 counter = SDL_GetPerformanceCounter());

  std::FILE* file_ = nullptr;
  bool key_since_wait_ = false;
};

}  // namespace platform
