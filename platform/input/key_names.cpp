/*
 * Translates a key's written name into the byte codes the keyboard buffer holds. A lookup tries
 * the table of names first, then the Ctrl+letter form; the wider lookup goes on to read the name
 * as one UTF-8 character and turns it into its code page 437 byte. An unknown name gives nullopt.
 */
#include "platform/input/key_names.h"

#include <array>
#include <cctype>

#include "platform/dos/cp437.h"
#include "platform/input/keyboard.h"

namespace platform {
namespace {

struct NamedKey {
  const char* name;
  bool extended;
  // The scan code when extended is set, else the character code itself.
  uint8_t code;
};

// The size must match the rows: a spare row would hold a null name, which the lookup compares as a
// string.
constexpr std::array<NamedKey, 25> kNamedKeys = {{
    {"Enter", false, kKeyEnter}, {"Esc", false, kKeyEsc},
    {"Space", false, ' '},       {"Backspace", false, kKeyBackspace},
    {"Tab", false, kKeyTab},     {"Up", true, kScanUp},
    {"Down", true, kScanDown},   {"Left", true, kScanLeft},
    {"Right", true, kScanRight}, {"Home", true, kScanHome},
    {"End", true, kScanEnd},     {"Del", true, kScanDel},
    {"Ins", true, kScanIns},     {"PgUp", true, kScanPgUp},
    {"PgDn", true, kScanPgDn},   {"F1", true, kScanF1},
    {"F2", true, kScanF1 + 1},   {"F3", true, kScanF1 + 2},
    {"F4", true, kScanF1 + 3},   {"F5", true, kScanF1 + 4},
    {"F6", true, kScanF1 + 5},   {"F7", true, kScanF1 + 6},
    {"F8", true, kScanF1 + 7},   {"F9", true, kScanF1 + 8},
    {"F10", true, kScanF1 + 9},
}};

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::optional<std::vector<uint8_t>> NamedKeyCodes(std::string_view name) {
  for (const NamedKey& key : kNamedKeys) {
    if (EqualsIgnoringCase(name, key.name)) {
      return key.extended ? std::vector<uint8_t>{0, key.code} : std::vector<uint8_t>{key.code};
    }
  }
  if (name.size() == 6 && EqualsIgnoringCase(name.substr(0, 5), "Ctrl+") &&
      std::isalpha(static_cast<unsigned char>(name[5]))) {
    // Either case gives the same code: "Ctrl+c" becomes 'C' - 'A' + 1 = 3.
    return std::vector<uint8_t>{static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(name[5])) - 'A' + 1)};
  }
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> KeyCodesOfName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  if (auto named = NamedKeyCodes(name)) return named;
  size_t pos = 0;
  const char32_t cp = DecodeUtf8(name, pos);
  // Bytes left over mean more than one character, so "ab" is refused.
  if (pos != name.size()) return std::nullopt;
  const auto byte = UnicodeToCp437(cp);
  if (!byte) return std::nullopt;
  return std::vector<uint8_t>{*byte};
}

}  // namespace platform
