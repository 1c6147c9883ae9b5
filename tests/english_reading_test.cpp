// A whole reading in the English edition, run as the program runs: lay a spread, browse it,
// the page of positions, print a card and the form, enter a spread by hand, the journal, and
// quit. The same keys do in English what they do in German: the same actions at every wait
// for a key, the same cards, the same readings kept; only the words differ, and the printouts
// are the English fixture's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "deck/data_file_layout.h"
#include "deck/journal.h"
#include "deck/meaning_text.h"
#include "deck/shared_state.h"
#include "journal/journal_list.h"
#include "platform/dos/cp437.h"
#include "platform/dos/timing.h"
#include "platform/input/hot_area_presses.h"
#include "platform/input/hot_areas.h"
#include "shell/program.h"
#include "tests/test_support.h"
#include "texts/catalogue.h"

namespace {

using testing_support::ProgramEnvironment;

constexpr std::array<CardIndex, 10> kDrawn = {5, 22, 53, 77, 14, 35, 1, 2, 3, 40};

const std::string kScript =
    "M \"Will my plan succeed?\" Enter "  // lay a spread
    "D 3 P Space d a "                    // the browser: position 3, the page of positions, print, back
    "P "                                  // print the form
    "E Up Enter Right Enter Right Enter Right Enter Right Enter Right Enter Right Enter "
    "Right Enter Right Enter Right Enter A "  // cards 64..73 by hand, back to the board
    "T Up Esc "                               // the journal, back
    "Esc J";                                  // quit

// What a wait for a key offers: each action's key and whether it applies, and its label.
struct Moment {
  std::vector<std::pair<std::string, bool>> keys;
  std::vector<std::string> labels;
};

struct Session {
  std::vector<Moment> moments;
  std::string printed;
  std::string farewell;
  std::vector<TReading> journal;
  std::array<CardIndex, kPositionCount> spread{};
};

Session ReadingIn(Edition edition) {
  testing_support::UseScriptedDraws(kDrawn);
  ProgramEnvironment env;
  std::filesystem::copy_file(std::filesystem::path(VESTREL_BUILD_DIR) / kEnglishMeaningsFileName,
                             kEnglishMeaningsFileName);
  const std::filesystem::path journal = env.Folder() / "tagebuch.jsonl";
  UseJournalFile(journal);
  UseEdition(edition);
  Session run;
  platform::HeadlessBackend::Options options;
  options.key_script = kScript;
  options.at_snapshot = [&] {
    Moment moment;
    for (const ScreenAction& action : platform::CurrentScreenActions()) {
      moment.keys.emplace_back(action.key_name, action.applies);
      moment.labels.push_back(action.label);
    }
    run.moments.push_back(moment);
  };
  platform::InstallBackend(std::make_unique<platform::HeadlessBackend>(std::move(options)));
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunVestrel({"-k"}), 0);
  run.farewell = testing::internal::GetCapturedStdout();
  run.printed = env.Printer().written;
  run.journal = LoadJournal();
  for (int p = 1; p <= kPositionCount; ++p) run.spread[static_cast<size_t>(p - 1)] = Spread[p];
  UseJournalFile(std::nullopt);
  return run;
}

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(VESTREL_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The printout as a reader sees it: UTF-8 lines without CR, the form feed on a line of its own.
std::string AsText(const std::string& cp437) {
  std::string text = platform::Cp437ToUtf8(cp437);
  std::erase(text, '\r');
  return text;
}

class EnglishReading : public ::testing::Test {
 protected:
  void TearDown() override {
    UseEdition(Edition::kGerman);
    UseBuiltInMeaningTables();
    platform::SetRandomSource(nullptr);
  }
};

TEST_F(EnglishReading, TheSameKeysDoTheSameInEnglishWithEnglishWords) {
  const Session german = ReadingIn(Edition::kGerman);
  const Session english = ReadingIn(Edition::kEnglish);

  ASSERT_EQ(english.moments.size(), german.moments.size());
  for (size_t i = 0; i < german.moments.size(); ++i) {
    EXPECT_EQ(english.moments[i].keys, german.moments[i].keys) << "wait " << i;
  }
  EXPECT_EQ(english.spread, german.spread);
  ASSERT_EQ(english.journal.size(), 2U);
  ASSERT_EQ(german.journal.size(), 2U);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(english.journal[i].cards, german.journal[i].cards);
  EXPECT_EQ(english.journal[0].question, "Will my plan succeed?");
  EXPECT_EQ(english.journal[1].question, "own spread");

  // Every label English, none German (but the words both editions share: Init).
  std::vector<std::string> english_labels, german_labels;
  for (int k = static_cast<int>(TextKey::kActionContinue); k <= static_cast<int>(TextKey::kActionPageDown); ++k) {
    english_labels.push_back(platform::Cp437ToUtf8(WordsIn(Edition::kEnglish, static_cast<TextKey>(k))));
  }
  for (const Moment& moment : english.moments) {
    for (const std::string& label : moment.labels) {
      EXPECT_NE(std::find(english_labels.begin(), english_labels.end(), label), english_labels.end()) << label;
    }
  }

  EXPECT_EQ(english.farewell, "\n    Quorbis\n(God does not play dice!)\n");
  EXPECT_EQ(AsText(english.printed), Fixture("english_reading_printouts.txt"));
}

// The journal's rows name the spread entered by hand in the edition in use, whichever edition
// kept it; a typed question stays as typed.
TEST_F(EnglishReading, TheJournalShowsItsLabelsInTheEditionInUse) {
  TReading entered;
  entered.time = {1997, 3, 5, 14, 30, 0, 0};
  entered.cards = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  entered.entered = true;
  TReading typed = entered;
  typed.entered = false;
  typed.question = "eigene Auslage?";
  for (const Edition kept : {Edition::kGerman, Edition::kEnglish}) {
    entered.question = WordsIn(kept, TextKey::kOwnSpread);
    UseEdition(Edition::kEnglish);
    EXPECT_EQ(JournalRowText(entered).substr(17, 10), "own spread");
    UseEdition(Edition::kGerman);
    EXPECT_EQ(JournalRowText(entered).substr(17, 14), "eigene Auslage");
  }
  UseEdition(Edition::kEnglish);
  EXPECT_EQ(JournalRowText(typed).substr(17, 15), "eigene Auslage?");
  EXPECT_EQ(JournalRowText(typed).substr(41), "The Fool           The Hermit");
}

}  // namespace
