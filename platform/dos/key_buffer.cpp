#include "platform/dos/key_buffer.h"

#include <deque>

namespace platform {
namespace {

// Generous for fast typing and pasted text, small enough that a stuck key cannot grow it.
constexpr size_t kBufferCapacity = 1024;

std::deque<uint8_t>& Buffer() {
  static std::deque<uint8_t> buffer;
  return buffer;
}

}  // namespace

void PushKey(uint8_t code) {
  if (Buffer().size() < kBufferCapacity) Buffer().push_back(code);
}

void PushExtendedKey(uint8_t scan_code) {
  if (Buffer().size() + 2 > kBufferCapacity) return;
  Buffer().push_back(0);
  Buffer().push_back(scan_code);
}

bool KeyBufferEmpty() { return Buffer().empty(); }

void ClearKeyBuffer() { Buffer().clear(); }

std::optional<uint8_t> PopKey() {
  if (Buffer().empty()) return std::nullopt;
  const uint8_t code = Buffer().front();
  Buffer().pop_front();
  return code;
}

}  // namespace platform
