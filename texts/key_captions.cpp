/*
 * Maps the script name of a key to its text in the catalogue of the edition in use, through a
 * small fixed table; a name not in the table is handed back as it came.
 */
#include "texts/key_captions.h"

#include <array>
#include <utility>

#include "texts/catalogue.h"

std::string KeyCaption(std::string_view key_name) {
  // The array's size is written out, so a new pair needs the 12 raised with it. Too small a number
  // does not compile; too large a one adds pairs with an empty name, which an empty key_name would
  // then match.
  static constexpr std::array<std::pair<std::string_view, TextKey>, 12> kCaptions = {{
      {"Space", TextKey::kKeyCaptionSpace},
      {"PgUp", TextKey::kKeyCaptionPgUp},
      {"PgDn", TextKey::kKeyCaptionPgDn},
      {"Del", TextKey::kKeyCaptionDel},
      {"Home", TextKey::kKeyCaptionHome},
      {"End", TextKey::kKeyCaptionEnd},
      {"Ins", TextKey::kKeyCaptionIns},
      {"Backspace", TextKey::kKeyCaptionBackspace},
      {"Up", TextKey::kKeyCaptionUp},
      {"Down", TextKey::kKeyCaptionDown},
      {"Left", TextKey::kKeyCaptionLeft},
      {"Right", TextKey::kKeyCaptionRight},
  }};
  // Names are compared exactly, with their case: "PgUp" is found, "pgup" is not. With so few pairs
  // a linear search is enough.
  for (const auto& [name, key] : kCaptions) {
    // The table holds keys and not texts, so the edition is looked up at each call and a switch of
    // edition needs no change here. The text is copied into the returned string.
    if (name == key_name) return Words(key);
  }
  // The name is passed on without conversion, so it must already be valid in code page 437, as
  // plain ASCII names are.
  return std::string(key_name);
}
