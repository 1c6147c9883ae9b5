// The browser's key events as DOS key codes: the one place where a KeyboardEvent's key name
// becomes what the program reads.
#pragma once

#include <string_view>

namespace platform {

// Puts the codes of a browser key press (KeyboardEvent.key, ctrlKey, altKey) into the key
// buffer. Returns true when the key belongs to the program, so the page keeps the browser's
// own action from it (Ctrl+R reloading, F5, Backspace going back).
bool PushBrowserKey(std::string_view key, bool ctrl, bool alt);

}  // namespace platform
