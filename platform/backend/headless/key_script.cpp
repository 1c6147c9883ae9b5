#include "platform/backend/headless/key_script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "platform/dos/cp437.h"
#include "platform/dos/keyboard.h"

namespace platform {
namespace {

struct NamedKey {
  const char* name;
  bool extended;
  uint8_t code;
};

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

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

KeyToken Keys(std::vector<uint8_t> bytes) {
  KeyToken token;
  token.bytes = std::move(bytes);
  return token;
}

std::vector<uint8_t> TextToCodes(std::string_view utf8, std::string_view token) {
  std::vector<uint8_t> codes;
  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = DecodeUtf8(utf8, pos);
    auto byte = UnicodeToCp437(cp);
    if (!byte) throw KeyScriptError("key script: no code page 437 key for a character in " + std::string(token));
    codes.push_back(*byte);
  }
  return codes;
}

KeyToken ParseWord(std::string_view word) {
  for (const NamedKey& key : kNamedKeys) {
    if (EqualsIgnoringCase(word, key.name)) {
      return key.extended ? Keys({0, key.code}) : Keys({key.code});
    }
  }
  if (word.size() == 6 && EqualsIgnoringCase(word.substr(0, 5), "Ctrl+") &&
      std::isalpha(static_cast<unsigned char>(word[5]))) {
    return Keys({static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(word[5])) - 'A' + 1)});
  }
  if (word.starts_with("printer=")) {
    KeyToken token;
    token.kind = KeyToken::Kind::kPrinter;
    const std::string_view value = word.substr(8);
    if (EqualsIgnoringCase(value, "auto")) return token;
    unsigned status = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), status, 16);
    if (ec != std::errc{} || end != value.data() + value.size() || value.empty() || status > 0xFF) {
      throw KeyScriptError("key script: printer status must be a hex byte or auto: " + std::string(word));
    }
    token.printer_status = static_cast<uint8_t>(status);
    return token;
  }
  if (word.starts_with("wait=")) {
    KeyToken token;
    token.kind = KeyToken::Kind::kWait;
    const std::string_view value = word.substr(5);
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), token.wait_ms);
    if (ec != std::errc{} || end != value.data() + value.size() || value.empty()) {
      throw KeyScriptError("key script: wait needs milliseconds: " + std::string(word));
    }
    return token;
  }
  std::vector<uint8_t> codes = TextToCodes(word, word);
  if (codes.size() != 1) {
    throw KeyScriptError("key script: unknown key \"" + std::string(word) + "\" (quote text to type it)");
  }
  return Keys(std::move(codes));
}

}  // namespace

std::vector<KeyToken> ParseKeyScript(std::string_view script) {
  std::vector<KeyToken> tokens;
  size_t i = 0;
  while (i < script.size()) {
    if (std::isspace(static_cast<unsigned char>(script[i]))) {
      ++i;
      continue;
    }
    if (script[i] == '"') {
      std::string text;
      size_t j = i + 1;
      bool closed = false;
      for (; j < script.size(); ++j) {
        if (script[j] == '\\' && j + 1 < script.size()) {
          text += script[++j];
        } else if (script[j] == '"') {
          closed = true;
          break;
        } else {
          text += script[j];
        }
      }
      if (!closed) throw KeyScriptError("key script: a quoted string is not closed");
      tokens.push_back(Keys(TextToCodes(text, script.substr(i, j + 1 - i))));
      i = j + 1;
      continue;
    }
    size_t j = i;
    while (j < script.size() && !std::isspace(static_cast<unsigned char>(script[j]))) ++j;
    tokens.push_back(ParseWord(script.substr(i, j - i)));
    i = j;
  }
  return tokens;
}

}  // namespace platform
