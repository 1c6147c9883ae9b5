// The backends' side of the keyboard buffer: host keys go in here, KeyPressed and ReadKey take
// them out. The pointer's primary button waits in the same queue, in order with the keys; when
// the program reads it, the buffer hit-tests it among the hot areas (hot_areas.h) and puts the
// keys it stands for in its place. For the backends, start-up and
// tests; screens read keys through keyboard.h only.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

void PushKey(uint8_t code);
// The two codes of an extended key: a zero, then its scan code.
void PushExtendedKey(uint8_t scan_code);
// A press or release of the pointer's primary button at picture coordinates; moves the pointer
// there too.
void PushPointerButton(bool pressed, int x, int y);
// Types the keys of the screen's action (hot_areas.h) as a press of its button would; false
// when it is not offered or does not apply now. key_name is matched without regard to case.
bool PressScreenAction(std::string_view key_name);
bool KeyBufferEmpty();

struct BufferedInput {
  enum class Kind { kKey, kPointerPress, kPointerRelease };
  Kind kind = Kind::kKey;
  uint8_t code = 0;  // kKey
  int x = 0;         // the pointer kinds: where on the picture
  int y = 0;
};
// The oldest entry, taken out; nothing when the buffer is empty.
std::optional<BufferedInput> PopInput();
// The oldest key code, taken out, with every pointer entry before it handed to the hot areas
// first; nothing when no key is waiting.
std::optional<uint8_t> PopKey();

}  // namespace platform
