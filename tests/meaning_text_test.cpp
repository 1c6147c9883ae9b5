/*
 * Checks how a text stored as word numbers becomes lines, and how those lines are printed and
 * drawn. Small tables and a four-word dictionary replace the built-in data, so that each expected
 * line can be worked out by hand. A start table gives the index of a text's first token; from
 * there the walk joins words until a line end (-1) or the text end (-2) and hands each line to a
 * callback. The last test reads the built-in tables themselves, so the fixture has to put them
 * back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "deck/data_file_writer.h"
#include "deck/meaning_tables.h"
#include "deck/meaning_text.h"
#include "deck/word_dictionary.h"
#include "platform/dos/termination.h"
#include "platform/graph/graph.h"
#include "tests/test_support.h"

namespace {

using testing_support::TemporaryFolder;

// Small hand-made tables: card 0 holds the texts of the table below at positions 0..4.
class Meanings : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::StartHeadless();
    // The folder is gone when SetUp returns, so the dictionary has to be loaded here, while the
    // file still exists.
    TemporaryFolder folder;
    testing_support::WriteFile("vestrel.obj", WriteDictionaryStream({"Der", "Narr", "geht.", "Mut"}, 4));
    RegisterObjects();
    LoadWordDictionary();
    tokens_ = {0,  0,  1,  -1, 2, -2,  // 0: "Der Narr " / "geht. "
               3,  -2,                 // 1: "Mut "
               -2,                     // 2: starts with the text end
               3,  -1, -2,             // 3: a line end right before the text end
               0,  -1, -1, 3,  -2};    // 4: two line ends in a row
    // Starts count from index 0 of tokens_, whose first entry is only a filler: text 1 starts at
    // 6, the token 3 for "Mut".
    start_ = {1, 6, 8, 9, 12};
    // The table has 78 cards times 11 texts = 858 entries; those not set above point at text 0, so
    // they too are valid starts.
    start_.resize(858, 1);
    UseMeaningTables({start_, tokens_});
  }
  void TearDown() override { UseBuiltInMeaningTables(); }

  std::vector<std::pair<std::string, bool>> Lines(int position) {
    std::vector<std::pair<std::string, bool>> lines;
    WalkMeaning(0, position, [&](const std::string& line, bool first) { lines.emplace_back(line, first); });
    return lines;
  }

  std::vector<int16_t> tokens_;
  std::vector<int16_t> start_;
};

TEST_F(Meanings, WalkBuildsLinesWithATrailingBlank) {
  using L = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(Lines(0), (L{{"Der Narr ", true}, {"geht. ", false}}));
  EXPECT_EQ(Lines(1), (L{{"Mut ", true}}));
  EXPECT_EQ(Lines(2), (L{{"", true}}));
  // A line end directly before the text end adds no empty line, whereas a text with no words at
  // all still gives one.
  EXPECT_EQ(Lines(3), (L{{"Mut ", true}}));
  EXPECT_EQ(Lines(4), (L{{"Der ", true}, {"", false}, {"Mut ", false}}));
  EXPECT_EQ(Lines(0), Lines(0));  // no state kept between walks
}

TEST_F(Meanings, PrintedPrefixes) {
  auto& printer = testing_support::CapturePrinter();
  PrintMeaningNumbered(0, 1);
  // The number is padded to two columns. Position 0 below prints without a number, and in a text
  // of several lines only the first carries the prefix.
  EXPECT_EQ(printer.written, " 1 - Mut \r\n");
  printer.written.clear();
  PrintMeaningForCard(0, 0);
  EXPECT_EQ(printer.written, "Der Narr \r\ngeht. \r\n");
  printer.written.clear();
  PrintMeaningNumbered(0, 2);
  EXPECT_EQ(printer.written, " 2 - \r\n");
  // Position 10 of card 0 is text 10, here the same as text 0: the number takes both columns.
  start_[10] = 1;
  UseMeaningTables({start_, tokens_});
  printer.written.clear();
  PrintMeaningForCard(0, 10);
  EXPECT_EQ(printer.written, "10 - Der Narr \r\ngeht. \r\n");
  platform::InstallPrinterTarget(platform::MakePrinterTarget("none"));
}

TEST_F(Meanings, LongLinesAreCutAfter255Characters) {
  std::vector<std::string> words(1, std::string(100, 'x'));
  TemporaryFolder folder;
  testing_support::WriteFile("vestrel.obj", WriteDictionaryStream(words, 1));
  LoadWordDictionary();
  // After the filler come four words of 100 letters and a blank each, 404 characters uncut. Two of
  // them fill 202, which leaves 255 - 202 = 53 for the third.
  std::vector<int16_t> tokens = {0, 0, 0, 0, 0, -2};
  std::vector<int16_t> start(858, 1);
  UseMeaningTables({start, tokens});
  std::string line;
  WalkMeaning(0, 0, [&](const std::string& l, bool) { line = l; });
  EXPECT_EQ(line.size(), 255U);  // two words and their blanks, then 53 letters of the third
  EXPECT_EQ(line[201], ' ');
  EXPECT_EQ(line.substr(202), std::string(53, 'x'));
}

TEST_F(Meanings, DrawMeaningStepsFifteenPixelsALine) {
  testing_support::OpenTestGraphics();
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  SetTextJustify(kLeftText, kTopText);
  // With text justified to the top, the lines begin at y = 100, 115 and 130; the empty one draws
  // nothing but still takes its step.
  DrawMeaning(10, 100, 0, 4, 12);  // three lines, the middle one empty
  auto row_has_ink = [](int y) {
    for (int x = 0; x < 640; ++x) {
      if (testing_support::PixelAt(x, y) == 12) return true;
    }
    return false;
  };
  auto band_has_ink = [&](int top) {
    for (int y = top; y < top + 8; ++y) {
      if (row_has_ink(y)) return true;
    }
    return false;
  };
  EXPECT_TRUE(band_has_ink(100));
  EXPECT_FALSE(band_has_ink(115));
  EXPECT_TRUE(band_has_ink(130));
  EXPECT_FALSE(band_has_ink(145));
  EXPECT_EQ(GetColor(), 12);
}

TEST_F(Meanings, WordsAndTextsOutsideTheTablesAreRangeErrors) {
  // Word 9 lies beyond the dictionary's words 0 to 3.
  std::vector<int16_t> tokens = {0, 9, -2};
  std::vector<int16_t> start(858, 1);
  UseMeaningTables({start, tokens});
  try {
    WalkMeaning(0, 0, [](const std::string&, bool) {});
    FAIL();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ExitCode(), kErrorRangeCheck);
  }
  // Card 78 would begin at entry 78 * 11 = 858, one past the last start.
  EXPECT_THROW(WalkMeaning(78, 0, [](const std::string&, bool) {}), ProgramEnd);
}

TEST(BuiltInMeaningTables, HaveTheProgramsShape) {
  EXPECT_EQ(MeaningStart[0], 1);
  EXPECT_EQ(MeaningStart[165], 3795);
  EXPECT_EQ(MeaningStart[857], 16618);
  EXPECT_EQ(MeaningTokens[kMeaningTokenCount], kTextEnd);
  int words = 0, line_ends = 0, text_ends = 0, highest = 0;
  for (int t = 1; t <= kMeaningTokenCount; ++t) {
    const int16_t token = MeaningTokens[static_cast<size_t>(t)];
    if (token >= 0) {
      ++words;
      highest = std::max<int>(highest, token);
    }
    if (token == kLineEnd) ++line_ends;
    if (token == kTextEnd) ++text_ends;
    // No built-in text is empty or has an empty line, so those cases are met only in the hand-made
    // tables.
    if (t > 1 && token < 0) {
      EXPECT_GE(MeaningTokens[static_cast<size_t>(t - 1)], 0) << "empty line at " << t;
    }
  }
  EXPECT_EQ(words, 14767);
  EXPECT_EQ(line_ends, 1003);
  EXPECT_EQ(text_ends, 858);
  EXPECT_EQ(highest, 3310);
}

}  // namespace
