// The two editions: how the settings choose one, both catalogues complete, every English
// text fitting where its German counterpart fits (in the font it is drawn in, or in its
// columns on paper and on the terminal), and every English meaning within the limits of its
// box, read from the English data file the build made.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "deck/cards.h"
#include "deck/data_file_layout.h"
#include "deck/data_file_writer.h"
#include "deck/edition_meanings.h"
#include "deck/meaning_text.h"
#include "deck/word_dictionary.h"
#include "graphics/strip_screen.h"
#include "platform/dos/cp437.h"
#include "platform/graph/graph.h"
#include "platform/graph/screen.h"
#include "tests/test_support.h"
#include "texts/catalogue.h"

namespace {

using Setting = std::optional<std::string>;

TEST(Editions, VestrelLangDecidesElseTheLocaleNamesEnglishElseGerman) {
  struct Case {
    Setting vestrel_lang, lc_all, lc_messages, lang;
    Edition expected;
  };
  const Case cases[] = {
      {{}, {}, {}, {}, Edition::kGerman},
      {"de", {}, {}, "en_GB.UTF-8", Edition::kGerman},
      {"en", {}, {}, "de_DE.UTF-8", Edition::kEnglish},
      {"fr", {}, {}, "en_US.UTF-8", Edition::kEnglish},  // an unknown edition: the locale decides
      {{}, {}, {}, "en_US.UTF-8", Edition::kEnglish},
      {{}, {}, {}, "en", Edition::kEnglish},
      {{}, {}, "en_AU", "de_AT.UTF-8", Edition::kEnglish},
      {{}, "de_CH.UTF-8", "en_GB", "en_GB", Edition::kGerman},  // LC_ALL first
      {{}, "", "en_IE.UTF-8", {}, Edition::kEnglish},           // an empty one counts as unset
      {{}, {}, {}, "C.UTF-8", Edition::kGerman},
      {{}, {}, {}, "POSIX", Edition::kGerman},
      {{}, {}, {}, "ene_XX", Edition::kGerman},
      {{}, {}, {}, "fr_FR.UTF-8", Edition::kGerman},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseEdition(c.vestrel_lang, c.lc_all, c.lc_messages, c.lang), c.expected)
        << c.vestrel_lang.value_or("-") << " " << c.lc_all.value_or("-") << " " << c.lc_messages.value_or("-") << " "
        << c.lang.value_or("-");
  }
}

// Every key once in each catalogue, every text in code page 437, no text empty but the
// joiners' blank.
TEST(Editions, BothCataloguesHoldEveryKeyOnceInCodePage437) {
  for (const Edition edition : {Edition::kGerman, Edition::kEnglish}) {
    std::vector<int> seen(kTextKeyCount, 0);
    for (const CatalogueEntry& entry : CatalogueOf(edition)) {
      ++seen[static_cast<size_t>(entry.key)];
      EXPECT_FALSE(entry.utf8.empty()) << static_cast<int>(entry.key);
      EXPECT_EQ(platform::Cp437ToUtf8(platform::Utf8ToCp437(entry.utf8)), entry.utf8) << entry.utf8;
    }
    for (int key = 0; key < kTextKeyCount; ++key) EXPECT_EQ(seen[static_cast<size_t>(key)], 1) << "key " << key;
  }
}

// Where a key's text goes: a font (its width in pixels) or columns (on paper or the terminal,
// every line), and its room there; the German text's own where that is more.
enum class Room { kDefaultFont, kSans, kTriplex, kGothic, kColumns };
struct Place {
  Room room;
  int limit = 0;
};

int KeyIndex(TextKey key) { return static_cast<int>(key); }
bool Within(TextKey key, TextKey first, TextKey last) {
  return KeyIndex(key) >= KeyIndex(first) && KeyIndex(key) <= KeyIndex(last);
}

Place PlaceOf(TextKey key) {
  // The warning's panel is 320 pixels wide, the Ja/Nein panel 300; the positions page's lines
  // run from x 40 to 636; the grid's buttons are 96 pixels wide; the titles stand in the bar
  // from x 200 to 609.
  if (Within(key, TextKey::kWarningHeading, TextKey::kWarningPressKey)) return {Room::kSans, 310};
  if (Within(key, TextKey::kAttentionHeading, TextKey::kDeleteReadingQuestion)) return {Room::kSans, 290};
  if (Within(key, TextKey::kPositionsPageLine1, TextKey::kPositionsPageLine13)) return {Room::kGothic, 596};
  if (Within(key, TextKey::kMessageJournalNotSaved, TextKey::kUsage)) return {Room::kColumns, 80};
  // The action labels: buttons beside the picture, as long as a short German label.
  if (Within(key, TextKey::kActionContinue, TextKey::kActionPageDown)) return {Room::kColumns, 16};
  switch (key) {
    case TextKey::kFormTitleLine:
    case TextKey::kFormSampleLine:
    case TextKey::kFormTarotLine: return {Room::kColumns, 79};
    case TextKey::kJournalNotSavedOnBoard: return {Room::kColumns};
    // The prompt stands under the question's field of 60 characters.
    case TextKey::kQuestionPrompt: return {Room::kDefaultFont, 60 * 8};
    case TextKey::kGridBoardCaption:
    case TextKey::kGridExitCaption:
    case TextKey::kBrowserPositionsCaption:
    case TextKey::kBrowserPrintCaption:
    case TextKey::kEntryInitCaption: return {Room::kDefaultFont, 92};
    case TextKey::kBrowserTitle:
    case TextKey::kEntryTitle: return {Room::kTriplex, 609 - 200};
    case TextKey::kPositionsPageHeading: return {Room::kGothic};
    default: return {Room::kDefaultFont};
  }
}

size_t LongestLine(const std::string& text) {
  size_t longest = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) longest = std::max(longest, line.size());
  return longest;
}

// A caption's marks (~) are not drawn.
int Measure(Room room, std::string cp437) {
  std::erase(cp437, '~');
  switch (room) {
    case Room::kDefaultFont: SetTextStyle(kDefaultFont, kHorizDir, 1); break;
    case Room::kSans: SetTextStyle(kSansSerifFont, kHorizDir, 4); break;
    case Room::kTriplex: SetTextStyle(kTriplexFont, kHorizDir, 4); break;
    case Room::kGothic: SetTextStyle(kGothicFont, kHorizDir, 4); break;
    case Room::kColumns: return static_cast<int>(LongestLine(cp437));
  }
  return TextWidth(cp437);
}

class EditionFit : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::StartHeadless();
    testing_support::OpenTestGraphics();
  }
};

TEST_F(EditionFit, EveryEnglishTextFitsWhereItsGermanOneFits) {
  for (int k = KeyIndex(TextKey::kFormTitleLine); k < kTextKeyCount; ++k) {
    const auto key = static_cast<TextKey>(k);
    const Place place = PlaceOf(key);
    const std::string& german = WordsIn(Edition::kGerman, key);
    const std::string& english = WordsIn(Edition::kEnglish, key);
    const int room = std::max(place.limit, Measure(place.room, german));
    EXPECT_LE(Measure(place.room, english), room) << "key " << k << ": " << platform::Cp437ToUtf8(english);
  }
  // The form's lines keep their 79 columns exactly; the hotkey overlays keep their labels'
  // length and letter.
  for (TextKey key : {TextKey::kFormTitleLine, TextKey::kFormSampleLine, TextKey::kFormTarotLine}) {
    EXPECT_EQ(WordsIn(Edition::kEnglish, key).size(), 79U);
    EXPECT_EQ(WordsIn(Edition::kGerman, key).size(), 79U);
  }
  EXPECT_EQ(Words(TextKey::kBoardPrintHotkey).size(), Words(TextKey::kBoardPrintLabel).size());
}

// A name stands in the form's boxes of 18 columns, in the sans serif font on the board's
// labels of 88 pixels under each thumbnail and in the grid's name box, and in the triplex
// font on the browser's card of 186 pixels.
TEST_F(EditionFit, EveryCardNameFitsItsLabels) {
  const std::pair<Room, int> rooms[] = {{Room::kSans, 88}, {Room::kTriplex, 186}, {Room::kColumns, 18}};
  for (const Edition edition : {Edition::kGerman, Edition::kEnglish}) {
    for (int k = 0; k < KeyIndex(TextKey::kFullNameJoin); ++k) {
      const std::string& name = WordsIn(edition, static_cast<TextKey>(k));
      for (const auto& [room, width] : rooms) EXPECT_LE(Measure(room, name), width) << platform::Cp437ToUtf8(name);
    }
  }  // The entry's boxes show the full name ("King of Pentacles") in the sans serif font: none
  // wider than the widest German one.
  int widest_german = 0;
  for (CardIndex card = 0; card < kCardCount; ++card)
    widest_german = std::max(widest_german, Measure(Room::kSans, CardFullName(card)));
  UseEdition(Edition::kEnglish);
  for (CardIndex card = 0; card < kCardCount; ++card)
    EXPECT_LE(Measure(Room::kSans, CardFullName(card)), widest_german) << card;
  UseEdition(Edition::kGerman);
}

std::vector<std::string> SourceLines(int card, int position) {
  std::ostringstream name;
  name << VESTREL_SOURCE_DIR << "/data/meanings/en/card" << (card < 10 ? "0" : "") << card << ".txt";
  std::ifstream in(name.str());
  std::vector<std::string> lines;
  int section = -1;
  for (std::string line; std::getline(in, line);) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
    if (line[0] == '@') {
      section = std::stoi(line.substr(1));
      continue;
    }
    if (section == position) lines.push_back(line);
  }
  return lines;
}

// Every English meaning as the program reads it from vestrel-en.obj: the source's lines, each
// within its box in the gothic font (general meanings from x 200 to 636, positions from x 10)
// and within the columns of paper.
TEST_F(EditionFit, EveryEnglishMeaningIsItsSourceAndFitsItsBox) {
  RegisterObjects();
  const auto meanings = ReadEditionMeanings(std::string(VESTREL_BUILD_DIR) + "/" + kEnglishMeaningsFileName);
  ASSERT_TRUE(meanings);
  SetTextStyle(kGothicFont, kHorizDir, 4);
  for (int card = 0; card < 78; ++card) {
    for (int position = 0; position <= 10; ++position) {
      SCOPED_TRACE(testing::Message() << "card " << card << ", position " << position);
      std::vector<std::string> lines(1);
      for (int t = meanings->start[static_cast<size_t>(card * 11 + position)];; ++t) {
        const int16_t token = meanings->tokens[static_cast<size_t>(t)];
        if (token == -2) break;
        if (token == -1) {
          lines.emplace_back();
          continue;
        }
        if (!lines.back().empty()) lines.back() += ' ';
        lines.back() += meanings->dictionary.At(token);
      }
      std::vector<std::string> expected = SourceLines(card, position);
      for (std::string& line : expected) {
        std::istringstream words(line);
        std::string joined;
        for (std::string word; words >> word;) {
          if (!joined.empty()) joined += ' ';
          joined += word;
        }
        line = platform::Utf8ToCp437(joined);
      }
      EXPECT_EQ(lines, expected);
      const int box = position == 0 ? 636 - 200 : 636 - 10;
      const size_t columns = position == 0 ? 79 : 80 - 5 - 1;
      for (const std::string& line : lines) {
        EXPECT_LE(TextWidth(line), box) << platform::Cp437ToUtf8(line);
        EXPECT_LE(line.size(), columns) << platform::Cp437ToUtf8(line);
      }
    }
  }
}

// The English edition's title and closing screens, from the file the build made: the German
// pictures above their lettering, on the same palettes, and English words where the German
// ones stand.
TEST_F(EditionFit, TheEnglishTitleAndClosingScreensChangeOnlyTheirLettering) {
  const testing_support::TemporaryFolder folder;
  for (const char* name : {kDataFileName, kEnglishMeaningsFileName}) {
    std::filesystem::copy_file(std::filesystem::path(VESTREL_BUILD_DIR) / name, name);
  }
  RegisterObjects();
  const auto shown = [](Edition edition, int first_strip) {
    UseEdition(edition);
    UseEditionMeanings();
    DrawStripScreen(first_strip);
    const auto& pixels = platform::TheScreen().pixels;
    return std::vector<uint8_t>(pixels.begin(), pixels.end());
  };
  struct Screen {
    int first_strip;
    int lettering_top, lettering_bottom;
  };
  for (const Screen screen : {Screen{kTitleStripRecord, 245, 280}, Screen{kClosingStripRecord, 140, 265}}) {
    SCOPED_TRACE(screen.first_strip);
    const std::vector<uint8_t> english = shown(Edition::kEnglish, screen.first_strip);
    const std::vector<uint8_t> german = shown(Edition::kGerman, screen.first_strip);
    const auto row = [](const std::vector<uint8_t>& pixels, int y) {
      return std::vector<uint8_t>(pixels.begin() + y * kScreenWidth, pixels.begin() + (y + 1) * kScreenWidth);
    };
    int differing = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      if (y < screen.lettering_top) {
        EXPECT_EQ(row(english, y), row(german, y)) << "row " << y;
      }
      if (y >= screen.lettering_top && y <= screen.lettering_bottom && row(english, y) != row(german, y)) ++differing;
    }
    EXPECT_GT(differing, (screen.lettering_bottom - screen.lettering_top) / 2);
  }
  UseBuiltInMeaningTables();
}

// The English meanings file as its one writer makes it and its one reader reads it: 858 texts
// of a word or two, and the ways a file can be unfit, each refused.
TEST(EditionMeaningsFile, TheReaderTakesWhatTheWriterWroteAndRefusesWhatIsUnfit) {
  RegisterObjects();
  const std::vector<std::string> dictionary = {"Cups", "The", "of", "two"};
  std::vector<int16_t> start;
  std::vector<int16_t> tokens = {0};
  for (int text = 0; text < 858; ++text) {
    start.push_back(static_cast<int16_t>(tokens.size()));
    tokens.push_back(static_cast<int16_t>(text % 4));
    if (text % 2) {
      tokens.push_back(-1);
      tokens.push_back(1);
    }
    tokens.push_back(-2);
  }
  const testing_support::TemporaryFolder folder;
  const auto file = (folder.Path() / "meanings.obj").string();
  const auto read = [&](const std::vector<uint8_t>& bytes) {
    testing_support::WriteFile(file, bytes);
    return ReadEditionMeanings(file);
  };
  const std::vector<uint8_t> good = WriteEditionMeanings(dictionary, start, tokens);
  const auto meanings = read(good);
  ASSERT_TRUE(meanings);
  EXPECT_EQ(meanings->start, start);
  EXPECT_EQ(meanings->tokens, tokens);
  ASSERT_EQ(meanings->dictionary.count, 4);
  EXPECT_EQ(meanings->dictionary.At(3), "two");

  std::vector<int16_t> beyond = tokens;
  beyond[1] = 4;  // no word 4
  std::vector<int16_t> unended = tokens;
  unended.back() = 1;
  std::vector<int16_t> shifted = start;
  shifted[5] += 1;  // a text that does not start where the one before ends
  const std::vector<std::vector<uint8_t>> unfit = {
      std::vector<uint8_t>(good.begin(), good.end() - 1),
      WriteEditionMeanings(dictionary, std::vector<int16_t>(start.begin(), start.end() - 1), tokens),
      WriteEditionMeanings(dictionary, start, beyond),
      WriteEditionMeanings(dictionary, start, unended),
      WriteEditionMeanings(dictionary, shifted, tokens),
      {},
  };
  for (size_t i = 0; i < unfit.size(); ++i) EXPECT_FALSE(read(unfit[i])) << "case " << i;
  EXPECT_FALSE(ReadEditionMeanings((folder.Path() / "missing.obj").string()));
}

}  // namespace
