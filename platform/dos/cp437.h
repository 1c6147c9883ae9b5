// Code page 437, the program's character set, and the host's UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The Unicode code point of a CP437 byte (0x00..0x1F and 0x7F as the usual glyphs are not
// used: control bytes map to themselves).
char32_t Cp437ToUnicode(uint8_t byte);
std::optional<uint8_t> UnicodeToCp437(char32_t code_point);
std::string Cp437ToUtf8(std::string_view cp437);
// Characters without a CP437 form are dropped.
std::string Utf8ToCp437(std::string_view utf8);
// Decodes the UTF-8 sequence at text[pos]; advances pos. Invalid bytes give U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

}  // namespace platform
