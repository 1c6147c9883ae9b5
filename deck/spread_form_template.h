// The printed spread form: 21 lines of 79 characters in code page 437, trailing blanks kept.
// Line 1 is the title, line 2 a sample date-and-question line (never printed: the date line
// built at print time takes its place), lines 3..21 the cross of the ten position boxes.
// The external entry draws lines 3..21 on the screen; the card printout uses line 1.
#pragma once

#include <array>
#include <string>

constexpr int kFormTemplateLines = 21;
constexpr int kFormWidth = 79;

// Indexed 1..21 as the lines are numbered; entry 0 is empty.
const std::array<std::string, kFormTemplateLines + 1>& SpreadFormTemplate();
