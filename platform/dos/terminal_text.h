// Text for the user's terminal. Messages echo what the user or the machine gave the program
// (settings, paths, queue names, key-script tokens); a control character among them must not
// reach the terminal as one, where it could move the cursor, change colours or ring.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text with every control character shown escaped: ESC as \e, the others as \xHH, the
// C1 controls of UTF-8 as \u0080..\u009f. Everything else (UTF-8, code page 437 bytes) stays
// as it is.
std::string ShownOnTerminal(std::string_view text);

}  // namespace platform
