// The one place where host keys become DOS key codes.
#pragma once

#include <SDL.h>

#include <string_view>

namespace platform {

// Puts the codes of a key press into the key buffer; returns false when the key gives none
// here (printable keys arrive as text instead).
bool PushKeyDown(const SDL_KeyboardEvent& key);
// Typed text in UTF-8 with the modifiers held at the time; characters without a code page 437
// form are dropped. Text typed while Ctrl or Left Alt is held belongs to a chord and is
// dropped too; AltGr (Right Alt) is how many keyboards type @ \ { } [ ] ~ | and µ.
void PushTypedText(std::string_view utf8, Uint16 modifiers);

}  // namespace platform
