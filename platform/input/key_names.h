// The names of keys as the key script and the screen actions write them: "Enter", "Esc",
// "Up", "F1", "Ctrl+A", or one character in code page 437.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// The codes a named key puts into the keyboard buffer (an extended key as 0 and its scan
// code), the name matched without regard to case; nothing for an unknown name. A single
// character is not a name here.
std::optional<std::vector<uint8_t>> NamedKeyCodes(std::string_view name);
// NamedKeyCodes, or else the one code page 437 character that the UTF-8 name spells.
std::optional<std::vector<uint8_t>> KeyCodesOfName(std::string_view name);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
