// The headless backend's key script: what a person would type, token by token.
//   a  ä  7          one key (the character, in code page 437)
//   Enter Esc Up F1  a named key; Ctrl+A .. Ctrl+Z give codes 1..26
//   "some text"      typed all at once (\" and \\ inside for a quote and a backslash)
//   printer=30       the printer status byte from now on (hex); printer=auto ends that
//   wait=500         let 500 ms pass before the next token is typed
//   click=320,240    the pointer's primary button pressed and released there (picture pixels)
//   action=M         the screen action of that key, as its button would press it; nothing
//                    when the screen offers no such action or it does not apply now
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct KeyToken {
  enum class Kind { kKeys, kPrinter, kWait, kClick, kAction };
  Kind kind = Kind::kKeys;
  std::vector<uint8_t> bytes;             // kKeys: the codes as they enter the buffer
  std::optional<uint8_t> printer_status;  // kPrinter: nullopt for auto
  unsigned wait_ms = 0;                   // kWait
  int click_x = 0;                        // kClick
  int click_y = 0;
  std::string action;  // kAction: the key's name
};

class KeyScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws KeyScriptError naming the token it cannot read.
std::vector<KeyToken> ParseKeyScript(std::string_view script);

}  // namespace platform
