// The window system's events, taken once each: keys and typed text into the keyboard buffer
// as DOS key codes (sdl_keys.h), the mouse's left button and movement into the pointer's
// (the bars beside the picture left out), the right button to the action list, Alt+Enter to
// full screen, and closing the window to the program's end.
#pragma once

#include <SDL.h>

#include "platform/backend/sdl/sdl_action_menu.h"
#include "platform/backend/sdl/sdl_timing_log.h"
#include "platform/backend/sdl/sdl_window.h"

namespace platform {

class SdlEvents {
 public:
  SdlEvents(SdlWindow& window, SdlActionMenu& menu, TimingLog& timing)
      : window_(window), menu_(menu), timing_(timing) {}
  SdlEvents(const SdlEvents&) = delete;
  SdlEvents& operator=(const SdlEvents&) = delete;

  // Handles every event waiting. Asking the window system is not free and a busy key loop
  // asks very often, so it is asked at most every few milliseconds.
  void Pump();
  // A wait on the window system ended with an event waiting: the next Pump asks at once.
  void EventArrived() { last_pump_ms_ = 0; }
  // A wait on the window system ended without one, which counts as asking it.
  void AskedJustNow() { last_pump_ms_ = SDL_GetTicks64(); }

 private:
  void Handle(const SDL_Event& event);
  void HandleButton(const SDL_MouseButtonEvent& button);

  SdlWindow& window_;
  SdlActionMenu& menu_;
  TimingLog& timing_;
  // The modifiers of the latest key event, which the text that follows it was typed with.
  Uint16 key_modifiers_ = KMOD_NONE;
  Uint64 last_pump_ms_ = 0;
  bool swallow_release_ = false;
};

}  // namespace platform
