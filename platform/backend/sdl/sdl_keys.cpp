/*
 * Turns host keyboard input into key buffer entries by two routes that must not both deliver one
 * key. Key presses give control codes and extended scan codes; printable characters come from
 * typed text. Neither route keeps state between calls.
 */
#include "platform/backend/sdl/sdl_keys.h"

#include "platform/dos/cp437.h"
#include "platform/input/key_buffer.h"
#include "platform/input/keyboard.h"

namespace platform {
namespace {

int ExtendedScanCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_HOME:
    case SDLK_KP_7: return kScanHome;
    case SDLK_UP:
    case SDLK_KP_8: return kScanUp;
    case SDLK_PAGEUP:
    case SDLK_KP_9: return kScanPgUp;
    case SDLK_LEFT:
    case SDLK_KP_4: return kScanLeft;
    case SDLK_RIGHT:
    case SDLK_KP_6: return kScanRight;
    case SDLK_END:
    case SDLK_KP_1: return kScanEnd;
    case SDLK_DOWN:
    case SDLK_KP_2: return kScanDown;
    case SDLK_PAGEDOWN:
    case SDLK_KP_3: return kScanPgDn;
    case SDLK_INSERT:
    case SDLK_KP_0: return kScanIns;
    case SDLK_DELETE:
    case SDLK_KP_PERIOD: return kScanDel;
    default: break;
  }
  // Relies on consecutive codes on both sides: F3 gives kScanF1 + 2. F11 and F12 fall through to
  // -1.
  if (key >= SDLK_F1 && key <= SDLK_F10) return kScanF1 + (key - SDLK_F1);
  return -1;
}

}  // namespace

bool PushKeyDown(const SDL_KeyboardEvent& event) {
  const SDL_Keycode key = event.keysym.sym;
  const Uint16 mod = event.keysym.mod;
  // SDL numbers keypad 1 to 9, 0 and the period consecutively, so one range covers them.
  const bool keypad_digits = (mod & KMOD_NUM) != 0 && key >= SDLK_KP_1 && key <= SDLK_KP_PERIOD;
  // Ctrl+C gives 3, Ctrl+Z 26.
  if ((mod & KMOD_CTRL) != 0 && key >= SDLK_a && key <= SDLK_z) {
    PushKey(static_cast<uint8_t>(key - SDLK_a + 1));
    return true;
  }
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: PushKey(kKeyEnter); return true;
    case SDLK_ESCAPE: PushKey(kKeyEsc); return true;
    case SDLK_BACKSPACE: PushKey(kKeyBackspace); return true;
    case SDLK_TAB: PushKey(kKeyTab); return true;
    default: break;
  }
  if (keypad_digits) return false;  // the digit arrives as text
  const int scan = ExtendedScanCode(key);
  if (scan < 0) return false;
  PushExtendedKey(static_cast<uint8_t>(scan));
  return true;
}

void PushTypedText(std::string_view utf8, Uint16 modifiers) {
  // A Ctrl+letter was already queued by PushKeyDown; its text would enter a second key.
  if ((modifiers & (KMOD_CTRL | KMOD_LALT)) != 0) return;
  size_t pos = 0;
  while (pos < utf8.size()) {
    // The loop advances only through DecodeUtf8 moving pos.
    if (auto byte = UnicodeToCp437(DecodeUtf8(utf8, pos))) {
      // Codes below 32 would pass for control keys.
      if (*byte >= 32) PushKey(*byte);
    }
  }
}

}  // namespace platform
