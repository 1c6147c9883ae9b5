#include "platform/backend/web/web_keys.h"

#include <array>
#include <utility>

#include "platform/dos/cp437.h"
#include "platform/input/key_buffer.h"
#include "platform/input/keyboard.h"

namespace platform {
namespace {

struct NamedKey {
  std::string_view name;
  bool extended;
  uint8_t code;  // the character, or the scan code of an extended key
};

// clang-format off
constexpr std::array kNamedKeys{
    NamedKey{"Enter", false, kKeyEnter},     NamedKey{"Escape", false, kKeyEsc},
    NamedKey{"Backspace", false, kKeyBackspace}, NamedKey{"Tab", false, kKeyTab},
    NamedKey{"ArrowUp", true, kScanUp},      NamedKey{"ArrowDown", true, kScanDown},
    NamedKey{"ArrowLeft", true, kScanLeft},  NamedKey{"ArrowRight", true, kScanRight},
    NamedKey{"Home", true, kScanHome},       NamedKey{"End", true, kScanEnd},
    NamedKey{"PageUp", true, kScanPgUp},     NamedKey{"PageDown", true, kScanPgDn},
    NamedKey{"Insert", true, kScanIns},      NamedKey{"Delete", true, kScanDel},
    NamedKey{"F1", true, kScanF1},           NamedKey{"F2", true, kScanF1 + 1},
    NamedKey{"F3", true, kScanF1 + 2},       NamedKey{"F4", true, kScanF1 + 3},
    NamedKey{"F5", true, kScanF1 + 4},       NamedKey{"F6", true, kScanF1 + 5},
    NamedKey{"F7", true, kScanF1 + 6},       NamedKey{"F8", true, kScanF1 + 7},
    NamedKey{"F9", true, kScanF1 + 8},       NamedKey{"F10", true, kScanF1 + 9},
};
// clang-format on

}  // namespace

bool PushBrowserKey(std::string_view key, bool ctrl, bool alt) {
  for (const NamedKey& named : kNamedKeys) {
    if (key != named.name) continue;
    if (named.extended) {
      PushExtendedKey(named.code);
    } else {
      PushKey(named.code);
    }
    return true;
  }
  // A key that stands for one character: key names ("Shift", "Dead", "F11") are longer.
  size_t pos = 0;
  const char32_t character = DecodeUtf8(key, pos);
  if (key.empty() || pos != key.size()) return false;
  // Ctrl with a letter is its control code. Ctrl and Alt together is how Windows reports
  // AltGr, which types the character ('@' on a German keyboard), like AltGr alone elsewhere.
  if (ctrl && !alt) {
    if (character >= U'a' && character <= U'z')
      PushKey(static_cast<uint8_t>(character - U'a' + 1));
    else if (character >= U'A' && character <= U'Z')
      PushKey(static_cast<uint8_t>(character - U'A' + 1));
    else
      return false;
    return true;
  }
  // Alt with a letter or digit is the browser's (its menus, its tabs); the program has no use
  // for it. Alt giving another character is a Mac's Option key typing it ('@' is Option+L on
  // a German Mac keyboard).
  const bool letter_or_digit = (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z') ||
                               (character >= U'0' && character <= U'9');
  if (alt && !ctrl && letter_or_digit) return false;
  // A character without a code page 437 form (the euro sign) is dropped, like typed text in
  // the window; the key is still the program's.
  if (auto byte = UnicodeToCp437(character); byte && *byte >= 32) PushKey(*byte);
  return true;
}

}  // namespace platform
