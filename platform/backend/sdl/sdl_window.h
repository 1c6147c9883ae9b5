// The window and what it shows: the 640x480 picture through the colour registers, scaled into
// the window with crisp pixels, the action list over it, presented whenever the program waits
// and a new frame is due (present_pacing.h); and full screen.
#pragma once

#include <SDL.h>

#include "platform/backend/sdl/sdl_action_menu.h"
#include "platform/backend/sdl/sdl_timing_log.h"
#include "platform/host/present_pacing.h"

namespace platform {

class SdlWindow {
 public:
  SdlWindow(const SdlActionMenu& menu, TimingLog& timing) : menu_(menu), timing_(timing) {}
  // The program closes the window before it ends; the window goes with the process. Closing
  // it here, at exit, would hang when the exit is Xlib's own after the X server has gone: SDL
  // would wait for an answer from the dead connection, spinning for ever.
  ~SdlWindow() = default;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window and shows the picture; ends the program with exit code 1 when it cannot.
  void Open();
  void Close();

  // A frame waits to be shown: the window is open and the picture changed since its present.
  bool Pending() const;
  Uint64 MsUntilPresentDue() const;
  void PresentIfDue();
  // What a present costs, in performance-counter ticks: the longest of the recent ones.
  Uint64 PresentCost() const { return present_cost_; }
  // The picture must be shown anew though it did not change (the window was exposed or
  // resized, the action list opened or closed).
  void ShowAgain();
  // Something happened (a key, a delay): the waits after empty polls are short again.
  void Woken() { pacing_.Woken(); }
  // How long to wait on the window system after the program found no key.
  int WaitAfterEmptyPoll();

  void ToggleFullScreen();

 private:
  void Present();
  void FitPicture();

  const SdlActionMenu& menu_;
  TimingLog& timing_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  PresentPacing pacing_{16};
  Uint64 present_cost_ = 0;
  bool covering_screen_ = false;
  SDL_Rect windowed_{};  // the window's place before it covered the screen
  int fitted_width_ = 0;
  int fitted_height_ = 0;
};

}  // namespace platform
