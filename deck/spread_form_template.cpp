/*
 * Builds the empty form of the spread in both editions and returns the one that fits the current
 * edition. The boxes are drawn here in UTF-8 and shared by both; TemplateIn converts them, then
 * puts the catalogue's words into the rows left empty for them. Lines are counted from 1, and
 * element 0 stays empty.
 */
#include "deck/spread_form_template.h"

#include <string_view>

#include "platform/dos/cp437.h"
#include "texts/catalogue.h"

namespace {

// As a reader sees it; converted to code page 437 once. The lines with words, the title, the
// sample date line and the middle row, come from the catalogue.
constexpr std::u8string_view kLines[kFormTemplateLines] = {
    u8"",  // from the catalogue
    u8"",  // from the catalogue
    u8"                    ┌ 5 ───────────────┐                   ┌ 10 ──────────────┐",
    u8"                    │                  │                   │                  │",
    u8"                    └────────┬─────────┘                   └────────┬─────────┘",
    u8"                             │                                      │          ",
    u8"               ┌ 1 ───────────────┐                                 │          ",
    u8"               │                  │                        ┌ 9 ─────┴─────────┐",
    u8"               │                  │                        │                  │",
    u8"               └──────────────────┘                        │                  │",
    u8" ┌ 4 ───────────────┐                  ┌ 6 ───────────────┐└────────┬─────────┘",
    u8"",  // from the catalogue
    u8" │                  │                  │                  │         │          ",
    u8" └──────────────────┘                  └──────────────────┘┌ 8 ─────┴─────────┐",
    u8"                         ┌ 2 ───────────────┐              │                  │",
    u8"                         │                  │              │                  │",
    u8"                         │                  │              └────────┬─────────┘",
    u8"                         └──────────────────┘                       │          ",
    u8"                             │                                      │          ",
    u8"                    ┌ 3 ─────┴─────────┐                   ┌ 7 ─────┴─────────┐",
    u8"                    └──────────────────┘                   └──────────────────┘",
};

// A box character takes three bytes in UTF-8 but one in code page 437, so after the conversion a
// column of the drawing is also an index into the string.
std::string ToCp437(std::u8string_view line) {
  return platform::Utf8ToCp437(std::string_view(reinterpret_cast<const char*>(line.data()), line.size()));
}

using FormTemplate = std::array<std::string, kFormTemplateLines + 1>;

FormTemplate TemplateIn(Edition edition) {
  FormTemplate result;
  for (int i = 0; i < kFormTemplateLines; ++i) result[static_cast<size_t>(i + 1)] = ToCp437(kLines[i]);
  // These rows must match the empty entries of kLines, counted from 1. A row moved in the drawing
  // needs its number changed here, or the words replace a piece of a box.
  result[1] = WordsIn(edition, TextKey::kFormTitleLine);
  result[2] = WordsIn(edition, TextKey::kFormSampleLine);
  result[12] = WordsIn(edition, TextKey::kFormTarotLine);
  return result;
}

}  // namespace

const std::array<std::string, kFormTemplateLines + 1>& SpreadFormTemplate() {
  // Both editions are built at the first call and kept, so a later change of edition just picks
  // the other one, and references already handed out stay valid. WordsIn is given the edition for
  // this reason, as the current one would fit only one of the two.
  static const FormTemplate german = TemplateIn(Edition::kGerman);
  static const FormTemplate english = TemplateIn(Edition::kEnglish);
  return CurrentEdition() == Edition::kEnglish ? english : german;
}
