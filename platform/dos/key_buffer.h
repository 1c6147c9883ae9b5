// The backends' side of the keyboard buffer: host keys go in here, KeyPressed and ReadKey take
// them out. For the backends, start-up and tests; screens read keys through keyboard.h only.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

void PushKey(uint8_t code);
// The two codes of an extended key: a zero, then its scan code.
void PushExtendedKey(uint8_t scan_code);
bool KeyBufferEmpty();
void ClearKeyBuffer();
// The oldest code in the buffer, taken out; nothing when the buffer is empty.
std::optional<uint8_t> PopKey();

}  // namespace platform
