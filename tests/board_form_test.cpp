/*
 * Checks the printed form from its parts up to the bytes sent to the printer. A date line and the
 * card names are put into a template to make a page, and PrintSpreadForm sends that page followed
 * by the card meanings. Page rows, template lines and columns count from 1, while string offsets
 * count from 0, hence the many "- 1" conversions. Text is compared in code page 437, where a
 * character is one byte and one column.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/spread_form.h"
#include "deck/cards.h"
#include "deck/shared_state.h"
#include "deck/spread_form_template.h"
#include "platform/dos/cp437.h"
#include "tests/test_support.h"

namespace {

constexpr char kVertical = '\xB3';  // │ in code page 437

// An umlaut takes two bytes in UTF-8 but one in code page 437. Converted, "König" has length 5, so
// it can be compared with five printed columns.
std::string Cp437(const char* utf8) { return platform::Utf8ToCp437(utf8); }

// Text after the last line end becomes a final entry, even when empty: "a\r\nb\r\n" gives "a", "b"
// and "". A form feed is not a separator and stays in its line.
std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", from)) {
    lines.push_back(bytes.substr(from, at - from));
    from = at + 2;
  }
  lines.push_back(bytes.substr(from));
  return lines;
}

TSpread SpreadOf(std::initializer_list<CardIndex> cards) {
  TSpread spread;
  int p = 1;
  for (CardIndex c : cards) spread[p++] = c;
  return spread;
}

TEST(FormDateLine, DayAndMonthArePaddedWithBlanksAndTheLineIsCut) {
  struct Case {
    uint16_t day, month, year;
    std::string question;
    std::string expected;
  };
  // The part before the question takes 13 characters: ten for the date, two blanks and a quote.
  // Sixty letters and the closing quote make 74, which fits; of a hundred letters 66 remain, so
  // the line ends at 79 and loses its closing quote.
  const std::string sixty(60, 'q');
  const std::vector<Case> cases = {
      {5, 3, 1997, "Wird es gelingen?", " 5. 3.1997  \"Wird es gelingen?\""},
      {19, 11, 1996, "", "19.11.1996  \"\""},
      {1, 1, 2000, sixty, " 1. 1.2000  \"" + sixty + "\""},
      {31, 12, 2024, std::string(100, 'w'), "31.12.2024  \"" + std::string(66, 'w')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormDateLine(c.day, c.month, c.year, c.question), c.expected) << c.question.size();
  }
  EXPECT_EQ(FormDateLine(1, 1, 2000, sixty).size(), 74U);
}

TEST(PlaceFormName, OddTextsCentreOnTheColumnEvenOnesLeanRight) {
  struct Case {
    std::string text;
    int centre;
    std::string expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"Dame", 5, "...Dame.."},  // columns 4..7, one more right of 5 than left
      {"As", 5, "....As..."},
      {"Tod", 5, "...Tod..."},
      {" ", 5, ".... ...."},
      {"", 5, "........."},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::string row(9, '.');
    // The text overwrites the row in place and the row keeps its length. It starts at centre -
    // (length - 1) / 2 in integer division: "Dame" at 5 - 1 = 4, "As" at 5 - 0 = 5. An empty text
    // changes nothing.
    PlaceFormName(row, c.centre, c.text);
    EXPECT_EQ(row, c.expected) << c.text;
  }
}

// Card 2's subtitle is the longest name; in every box it fills the interior exactly.
TEST(FormPage, TheLongestNameFillsEveryBoxInteriorAndLeavesItsBordersIntact) {
  // First and last interior column of the box for each position, counted from 1; entry 0 is a
  // filler so that the position can serve as index. Each real pair spans 18 columns.
  const std::vector<std::pair<int, int>> interiors = {{0, 0},   {17, 34}, {27, 44}, {22, 39}, {3, 20}, {22, 39},
                                                      {41, 58}, {61, 78}, {61, 78}, {61, 78}, {61, 78}};
  const std::string longest = CardSubtitle(2);
  ASSERT_EQ(longest.size(), 18U);
  for (int p = 1; p <= kPositionCount; ++p) {
    // Built afresh in each round, so the long name stands in one box at a time and a damaged
    // border can be traced to its position.
    TSpread spread = SpreadOf({22, 23, 24, 25, 26, 27, 28, 29, 30, 31});
    spread[p] = 2;
    const TFormPage page = BuildFormPage(spread, "");
    const std::string& row = page[static_cast<size_t>(FormNamePlaces[static_cast<size_t>(p)].subtitle_row)];
    const auto [first, last] = interiors[static_cast<size_t>(p)];
    // For position 1 the interior is columns 17 to 34, so the name starts at offset 16 and the
    // borders are at offsets 15 and 34.
    EXPECT_EQ(row.substr(static_cast<size_t>(first - 1), 18), longest) << "position " << p;
    EXPECT_EQ(row[static_cast<size_t>(first - 2)], kVertical) << "position " << p;
    EXPECT_EQ(row[static_cast<size_t>(last)], kVertical) << "position " << p;
    EXPECT_EQ(row.size(), static_cast<size_t>(kFormWidth));
  }
}

TEST(FormPage, RowsComeFromTheTemplateWithTheNamesInTheirBoxes) {
  const auto& lines = SpreadFormTemplate();
  // The Fool, a king of wands, an ace of coins and seven more; rows shared by two positions
  // receive both names.
  const TSpread spread = SpreadOf({0, 22, 77, 35, 36, 37, 38, 39, 40, 41});
  const TFormPage page = BuildFormPage(spread, "DATE");
  EXPECT_EQ(page[1], lines[1]);
  EXPECT_EQ(page[2], "DATE");
  EXPECT_EQ(page[3], lines[3]);
  // The page has more rows than the template has lines, because some interior lines are used more
  // than once; from there on the two numberings drift apart.
  EXPECT_EQ(page[24], lines[21]);
  // Row 9: position 1's title, a blank for the Fool, so the row stays the template's line 8.
  EXPECT_EQ(page[9], lines[8]);
  EXPECT_EQ(page[10].substr(21, 8), "Der Narr");  // columns 22..29, one more right of column 25
  EXPECT_EQ(page[17].substr(32, 5), Cp437("König"));
  EXPECT_EQ(page[18].substr(32, 5), Cp437("Stäbe"));
  EXPECT_EQ(page[22].substr(29, 2), "As");  // columns 30, 31
  EXPECT_EQ(page[23].substr(27, 6), Cp437("Münzen"));
  // Row 2 is left out because it holds the date line as passed in, here the four letters of
  // "DATE", without padding to the form's width.
  for (int r = 1; r <= kFormPageRows; ++r) {
    if (r != 2) {
      EXPECT_EQ(page[static_cast<size_t>(r)].size(), static_cast<size_t>(kFormWidth)) << "row " << r;
    }
  }
  // Rows 5, 22 and 23 are the template's single interior row of the boxes 5/10 and 3/7.
  std::string interior = lines[4];
  // An 18-letter name centred on 30 would fill columns 22 to 39, and one centred on 69 columns 61
  // to 78, so the two names sharing this row cannot overlap.
  PlaceFormName(interior, 30, CardSubtitle(spread[5]));
  PlaceFormName(interior, 69, CardSubtitle(spread[10]));
  EXPECT_EQ(page[5], interior);
}

TEST(PrintSpreadForm, TwentySixLinesBeforeTheMeaningsAndAFormFeedAtTheEnd) {
  testing_support::ProgramEnvironment environment("", platform::LocalTime{1997, 3, 5, 3, 10, 30, 0, 0});
  Spread = SpreadOf({2, 22, 77, 0, 5, 40, 50, 60, 70, 21});
  SpreadLaid = true;
  QuestionText = "Was bringt der Sommer?";
  PrintSpreadForm();
  const std::string& bytes = environment.Printer().written;

  // Must stop the test when it fails, because size() - 3 would wrap around on a shorter output.
  ASSERT_GE(bytes.size(), 3U);
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\f\r\n");
  const std::vector<std::string> lines = SplitCrLf(bytes);
  const TFormPage page = BuildFormPage(Spread, FormDateLine(5, 3, 1997, QuestionText));
  ASSERT_GT(lines.size(), 28U);
  EXPECT_EQ(lines[0], page[1]);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], " 5. 3.1997  \"Was bringt der Sommer?\"");
  EXPECT_EQ(lines[3], "");
  // An empty line follows row 1 and another follows row 2, so from row 3 on the printed index is r
  // + 1: row 3 is lines[4] and row 24 is lines[25].
  for (int r = 3; r <= kFormPageRows; ++r) EXPECT_EQ(lines[static_cast<size_t>(r + 1)], page[static_cast<size_t>(r)]);
  // Then each meaning after an empty line, the first one numbered.
  EXPECT_EQ(lines[26], "");
  EXPECT_EQ(lines[27].substr(0, 5), " 1 - ");
  int numbered = 0;
  for (const std::string& line : lines) {
    // Matches a two-character number followed by " - ", as in " 1 - " or "10 - ". The size test
    // comes first because it guards the index and the substr.
    if (line.size() >= 5 && line[2] == ' ' && line.substr(3, 2) == "- ") ++numbered;
  }
  // A lower bound, since a line within a meaning could happen to have the same shape.
  EXPECT_GE(numbered, kPositionCount);
  EXPECT_EQ(lines.back(), "");
  EXPECT_EQ(lines[lines.size() - 2], "\f");
  // The screen is not touched; the printer is written to only.
  EXPECT_EQ(bytes.find("10 - "), bytes.rfind("10 - "));
}

}  // namespace
