/*
 * Keeps the form as readable UTF-8 and hands it out as code page 437 lines numbered from 1. The
 * first call of SpreadFormTemplate converts all the lines, and later calls return the same array.
 * A frame character takes three bytes in UTF-8 but one in code page 437, so only in the converted
 * lines does a byte index equal a column.
 */
#include "deck/spread_form_template.h"

#include <string_view>

#include "platform/dos/cp437.h"

namespace {

// As a reader sees it; converted to code page 437 once.
constexpr std::u8string_view kLines[kFormTemplateLines] = {
    u8"                                  Das VESTREL                                  ",
    u8" 19.11.1996  \"Hier steht die Frage für die Auslage.                           \"",
    u8"                    ┌ 5 ───────────────┐                   ┌ 10 ──────────────┐",
    u8"                    │                  │                   │                  │",
    u8"                    └────────┬─────────┘                   └────────┬─────────┘",
    u8"                             │                                      │          ",
    u8"               ┌ 1 ───────────────┐                                 │          ",
    u8"               │                  │                        ┌ 9 ─────┴─────────┐",
    u8"               │                  │                        │                  │",
    u8"               └──────────────────┘                        │                  │",
    u8" ┌ 4 ───────────────┐                  ┌ 6 ───────────────┐└────────┬─────────┘",
    u8" │                  ├─── T A R O T ────┤                  │         │          ",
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

std::string ToCp437(std::u8string_view line) {
  return platform::Utf8ToCp437(std::string_view(reinterpret_cast<const char*>(line.data()), line.size()));
}

}  // namespace

const std::array<std::string, kFormTemplateLines + 1>& SpreadFormTemplate() {
  // Initialised once, on the first call, so the returned reference stays valid for later callers
  // until static objects are destroyed at program end.
  static const std::array<std::string, kFormTemplateLines + 1> lines = [] {
    std::array<std::string, kFormTemplateLines + 1> result;
    // Shifts by one to match the line numbers: kLines[0], the title, becomes entry 1 and
    // kLines[20] becomes entry 21. Entry 0 is left as the empty string it was created as.
    for (int i = 0; i < kFormTemplateLines; ++i) result[static_cast<size_t>(i + 1)] = ToCp437(kLines[i]);
    return result;
  }();
  return lines;
}
