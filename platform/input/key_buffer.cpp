#include "platform/input/key_buffer.h"

#include <deque>
#include <string>
#include <utility>

#include "platform/input/hot_area_presses.h"
#include "platform/input/pointer.h"
#include "platform/input/screen_text_reading.h"
#include "platform/input/test_hooks.h"

namespace platform {
namespace {

// Generous for fast typing and pasted text, small enough that a stuck key cannot grow it.
constexpr size_t kBufferCapacity = 1024;

std::deque<BufferedInput>& Buffer() {
  static std::deque<BufferedInput> buffer;
  return buffer;
}

// The names of the actions pressed and not yet reached, by the number in their entry.
struct ActionPresses {
  std::deque<std::string> names;
  int first = 0;  // the number of names.front()
  int next = 0;
};
ActionPresses& Presses() {
  static ActionPresses presses;
  return presses;
}

std::string TakeActionName(int number) {
  ActionPresses& presses = Presses();
  while (!presses.names.empty() && presses.first < number) {
    presses.names.pop_front();
    ++presses.first;
  }
  if (presses.names.empty() || presses.first != number) return {};
  std::string name = std::move(presses.names.front());
  presses.names.pop_front();
  ++presses.first;
  return name;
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
    if (entry.kind == BufferedInput::Kind::kActionPress) {
      if (const auto keys = ScreenActionKeys(TakeActionName(entry.x))) PushKeysFirst(*keys);
    }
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
  if (Buffer().size() >= kBufferCapacity) return false;
  ActionPresses& presses = Presses();
  presses.names.emplace_back(key_name);
  Buffer().push_back({BufferedInput::Kind::kActionPress, 0, presses.next++, 0});
  return true;
}

bool PressScreenTextBlock(uint64_t generation, size_t index) {
  const std::optional<std::vector<uint8_t>> keys = ScreenTextBlockKeys(generation, index);
  if (!keys) return false;
  for (uint8_t code : *keys) PushKey(code);
  return true;
}

bool KeyBufferEmpty() {
  ResolvePointerEntries();
  return Buffer().empty();
}

void ClearKeyBuffer() {
  Buffer().clear();
  Presses().names.clear();
  Presses().first = Presses().next;
}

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
