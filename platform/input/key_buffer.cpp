#include "platform/input/key_buffer.h"

#include <deque>

#include "platform/input/hot_area_presses.h"
#include "platform/input/pointer.h"
#include "platform/input/test_hooks.h"

namespace platform {
namespace {

// Generous for fast typing and pasted text, small enough that a stuck key cannot grow it.
constexpr size_t kBufferCapacity = 1024;

std::deque<BufferedInput>& Buffer() {
  static std::deque<BufferedInput> buffer;
  return buffer;
}

BufferedInput Key(uint8_t code) { return {BufferedInput::Kind::kKey, code, 0, 0}; }

// Codes that are read before everything already waiting: the keys a pointer press stands for.
void PushKeysFirst(const std::vector<uint8_t>& codes) {
  for (auto code = codes.rbegin(); code != codes.rend(); ++code) Buffer().push_front(Key(*code));
}

// Turns the pointer entries at the front into the keys of the hot areas they press, until a
// key is at the front.
void ResolvePointerEntries() {
  while (!Buffer().empty() && Buffer().front().kind != BufferedInput::Kind::kKey) {
    const BufferedInput entry = Buffer().front();
    Buffer().pop_front();
    if (entry.kind == BufferedInput::Kind::kPointerPress) PushKeysFirst(PressHotAreaAt(entry.x, entry.y));
  }
}

}  // namespace

void PushKey(uint8_t code) {
  if (Buffer().size() < kBufferCapacity) Buffer().push_back(Key(code));
}

void PushExtendedKey(uint8_t scan_code) {
  if (Buffer().size() + 2 > kBufferCapacity) return;
  Buffer().push_back(Key(0));
  Buffer().push_back(Key(scan_code));
}

void PushPointerButton(bool pressed, int x, int y) {
  MovePointer(x, y);
  const PointerPoint at = PointerPosition();
  if (Buffer().size() >= kBufferCapacity) return;
  const auto kind = pressed ? BufferedInput::Kind::kPointerPress : BufferedInput::Kind::kPointerRelease;
  Buffer().push_back({kind, 0, at.x, at.y});
}

bool PressScreenAction(std::string_view key_name) {
  const std::optional<std::vector<uint8_t>> keys = ScreenActionKeys(key_name);
  if (!keys) return false;
  for (uint8_t code : *keys) PushKey(code);
  return true;
}

bool KeyBufferEmpty() {
  ResolvePointerEntries();
  return Buffer().empty();
}

void ClearKeyBuffer() { Buffer().clear(); }

std::optional<BufferedInput> PopInput() {
  if (Buffer().empty()) return std::nullopt;
  const BufferedInput entry = Buffer().front();
  Buffer().pop_front();
  return entry;
}

std::optional<uint8_t> PopKey() {
  ResolvePointerEntries();
  std::optional<BufferedInput> entry = PopInput();
  if (!entry) return std::nullopt;
  return entry->code;
}

}  // namespace platform
