#include "platform/backend/sdl/sdl_events.h"

#include <algorithm>

#include "platform/backend/sdl/sdl_keys.h"
#include "platform/dos/termination.h"
#include "platform/graph/screen.h"
#include "platform/input/hot_area_presses.h"
#include "platform/input/key_buffer.h"
#include "platform/input/pointer.h"

namespace platform {
namespace {

constexpr int kWidth = kScreenWidth;
constexpr int kHeight = kScreenHeight;
constexpr Uint64 kPumpIntervalMs = 4;

// The renderer's logical size gives mouse events (and the ones SDL makes of touches) in
// picture coordinates; the bars around the picture lie outside it.
bool InPicture(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

}  // namespace

void SdlEvents::Pump() {
  const Uint64 now = SDL_GetTicks64();
  if (now - last_pump_ms_ < kPumpIntervalMs) return;
  last_pump_ms_ = now;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event);
}

void SdlEvents::Handle(const SDL_Event& event) {
  window_.Woken();
  switch (event.type) {
    case SDL_QUIT: EndProgram(0);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        window_.ShowAgain();
      }
      break;
    case SDL_KEYDOWN:
      key_modifiers_ = event.key.keysym.mod;
      if (timing_.on()) timing_.Key(event.key.keysym.sym);
      if ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
          (event.key.keysym.mod & KMOD_ALT) != 0) {
        window_.ToggleFullScreen();
      } else {
        PushKeyDown(event.key);
      }
      break;
    case SDL_KEYUP: key_modifiers_ = event.key.keysym.mod; break;
    case SDL_MOUSEMOTION:
      if (InPicture(event.motion.x, event.motion.y)) MovePointer(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: HandleButton(event.button); break;
    case SDL_TEXTINPUT:
      // The modifiers as they were when the text was typed: SDL_GetModState already knows
      // the key events queued behind this one, a Ctrl released a moment later among them.
      PushTypedText(event.text.text, key_modifiers_);
      break;
    default: break;
  }
}

void SdlEvents::HandleButton(const SDL_MouseButtonEvent& button) {
  const bool down = button.type == SDL_MOUSEBUTTONDOWN;
  if (menu_.open()) {
    // The click that closes the menu goes nowhere else; its release neither.
    if (down) {
      menu_.Click(button.x, button.y);
      swallow_release_ = true;
      window_.ShowAgain();
    }
    return;
  }
  if (button.button == SDL_BUTTON_RIGHT) {
    if (down) {
      menu_.Open(std::clamp(button.x, 0, kWidth - 1), std::clamp(button.y, 0, kHeight - 1), CurrentScreenActions());
      window_.ShowAgain();
    }
    return;
  }
  if (button.button != SDL_BUTTON_LEFT) return;
  if (!down && swallow_release_) {
    swallow_release_ = false;
    return;
  }
  if (!InPicture(button.x, button.y)) return;
  if (down && timing_.on()) timing_.Click();
  PushPointerButton(down, button.x, button.y);
}

}  // namespace platform
