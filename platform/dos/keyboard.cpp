/*
 * Holds the program's keyboard queue and the calls that read it. Keys enter as one code or as a
 * zero and a scan code, and leave oldest first. KeyPressed and ReadKey both pump the backend's
 * events before they look, so fresh keys are seen.
 */
#include "platform/dos/keyboard.h"

#include <deque>

#include "platform/backend/backend.h"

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
  // Needs room for both codes, or a lone zero would make the next key read as a scan code.
  if (Buffer().size() + 2 > kBufferCapacity) return;
  Buffer().push_back(0);
  Buffer().push_back(scan_code);
}

bool KeyBufferEmpty() { return Buffer().empty(); }

void ClearKeyBuffer() { Buffer().clear(); }

}  // namespace platform

bool KeyPressed() {
  platform::Backend& backend = platform::ActiveBackend();
  backend.PumpEvents();
  if (!platform::Buffer().empty()) return true;
  backend.IdleAfterEmptyPoll();
  return false;
}

uint8_t ReadKey() {
  platform::Backend& backend = platform::ActiveBackend();
  backend.PumpEvents();
  // Checks again after each wait, since a wait may end without a key.
  while (platform::Buffer().empty()) {
    backend.WaitForKey();
    backend.PumpEvents();
  }
  const uint8_t code = platform::Buffer().front();
  platform::Buffer().pop_front();
  return code;
}

uint8_t UpCase(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 'a' + 'A') : c; }
