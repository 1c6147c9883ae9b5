/*
 * Turns the text of a key script into a list of tokens, which is returned only once the whole
 * script has been read. ParseKeyScript splits at whitespace, handles quoted text itself and hands
 * each bare word to ParseWord, which tries named keys, then the prefixed forms, then a single
 * character. Typed text goes through TextToCodes and so ends up as code page 437 bytes. The first
 * error throws, and no partial list comes back.
 */
#include "platform/backend/headless/key_script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "platform/dos/cp437.h"
#include "platform/graph/screen_size.h"
#include "platform/input/key_names.h"

namespace platform {
namespace {

KeyToken Keys(std::vector<uint8_t> bytes) {
  KeyToken token;
  token.bytes = std::move(bytes);
  return token;
}

// The token is the text as it stands in the script and serves only for the error message.
std::vector<uint8_t> TextToCodes(std::string_view utf8, std::string_view token) {
  std::vector<uint8_t> codes;
  size_t pos = 0;
  while (pos < utf8.size()) {
    // DecodeUtf8 moves pos past the character it read; nothing else advances this loop.
    const char32_t cp = DecodeUtf8(utf8, pos);
    auto byte = UnicodeToCp437(cp);
    if (!byte) throw KeyScriptError("key script: no code page 437 key for a character in " + std::string(token));
    codes.push_back(*byte);
  }
  return codes;
}

// "X,Y" with both inside the picture.
KeyToken ParseClick(std::string_view word) {
  KeyToken token;
  token.kind = KeyToken::Kind::kClick;
  const std::string_view value = word.substr(6);
  const char* const end = value.data() + value.size();
  // Parsing stops at the first character that is not part of the number, so for 320,240 it ends at
  // the comma. The end is tested before that character is read, because click=320 leaves nothing
  // there.
  auto [comma, ec] = std::from_chars(value.data(), end, token.click_x);
  bool good = ec == std::errc{} && comma != end && *comma == ',';
  if (good) {
    auto [last, ec2] = std::from_chars(comma + 1, end, token.click_y);
    good = ec2 == std::errc{} && last == end && comma + 1 != end;
  }
  if (!good || token.click_x < 0 || token.click_x >= kScreenWidth || token.click_y < 0 ||
      token.click_y >= kScreenHeight) {
    throw KeyScriptError("key script: click needs a point of the picture, 0..639,0..479: " + std::string(word));
  }
  return token;
}

KeyToken ParseWord(std::string_view word) {
  if (auto named = NamedKeyCodes(word)) return Keys(std::move(*named));
  if (word.starts_with("click=")) return ParseClick(word);
  if (word.starts_with("action=")) {
    KeyToken token;
    token.kind = KeyToken::Kind::kAction;
    token.action = std::string(word.substr(7));
    if (!KeyCodesOfName(token.action))
      throw KeyScriptError("key script: action needs a key name: " + std::string(word));
    return token;
  }
  if (word.starts_with("printer=")) {
    KeyToken token;
    token.kind = KeyToken::Kind::kPrinter;
    const std::string_view value = word.substr(8);
    if (EqualsIgnoringCase(value, "auto")) return token;
    unsigned status = 0;
    // Base 16 without a prefix: 30 gives 0x30, while 0x30 stops at the x and is refused, as is 1FF
    // for exceeding a byte.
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
  // Codes are counted, not UTF-8 bytes: ä is two bytes but one code and passes, while ab gives two
  // codes and is refused.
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
    // The cast is needed because UTF-8 bytes above 0x7F can be negative as char, which isspace
    // does not accept.
    if (std::isspace(static_cast<unsigned char>(script[i]))) {
      ++i;
      continue;
    }
    if (script[i] == '"') {
      std::string text;
      size_t j = i + 1;
      bool closed = false;
      for (; j < script.size(); ++j) {
        // A backslash makes the next character literal, whichever it is, so an escaped quote does
        // not end the string.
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
