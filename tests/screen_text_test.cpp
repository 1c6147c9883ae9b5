// The screen text: every screen and dialog publishes its words, built from what it draws; a
// dialog's words stand over its screen's and leave with it; the headless backend writes them
// beside each snapshot; and in a whole reading every meaning said is the one the renderers
// walk for that card in that place.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "browser/browser_state.h"
#include "deck/cards.h"
#include "deck/journal.h"
#include "deck/meaning_text.h"
#include "deck/shared_state.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/dos/cp437.h"
#include "platform/dos/timing.h"
#include "platform/input/hot_areas.h"
#include "platform/input/key_buffer.h"
#include "platform/input/keyboard.h"
#include "platform/input/screen_text_reading.h"
#include "platform/input/test_hooks.h"
#include "shell/program.h"
#include "tests/fixtures/forwarding_backend.h"
#include "tests/test_support.h"

namespace {

using testing_support::ProgramEnvironment;

// Five Major Arcana among them, so no warning; the second set has one and is warned about.
constexpr std::array<CardIndex, 10> kDrawn = {5, 22, 53, 77, 14, 35, 1, 2, 3, 40};
// Differs from kDrawn in five places: 14, 1, 2, 3 and 40 give way to 44, 61, 62, 63 and 45, which
// takes the Major Arcana out and brings the warning up.
constexpr std::array<CardIndex, 10> kFewMajors = {5, 22, 53, 77, 44, 35, 61, 62, 63, 45};

// What a run leaves behind for the checks, copied out while it ran, so it can be looked at after
// the program has ended.
struct Session {
  std::vector<std::vector<TextBlock>> texts;  // at each snapshot moment
  int exit_code = 0;
  std::string errors;
};

// Runs the whole program on a key script. step_pauses keeps the pause after each card, with_waiver
// deals the cards that bring up the warning, and at_snapshot is called at each snapshot moment
// while the program's state still stands.
Session RunScript(const std::string& script, bool step_pauses = false, bool with_waiver = false,
                  const std::function<void()>& at_snapshot = {}) {
  ProgramEnvironment env;
  // The draws are fixed before the program starts, so the tests know which card lies in which
  // position.
  testing_support::UseScriptedDraws(with_waiver ? kFewMajors : kDrawn, with_waiver ? 3 : 0);
  Session run;
  platform::HeadlessBackend::Options options;
  options.key_script = script;
  options.at_snapshot = [&] {
    // The words are copied at this moment, because the next screen or dialog replaces them.
    run.texts.push_back(platform::CurrentScreenText());
    if (at_snapshot) at_snapshot();
  };
  // Takes the place of the backend that ProgramEnvironment set up, so it has to come after env.
  platform::InstallBackend(std::make_unique<platform::HeadlessBackend>(std::move(options)));
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // -k lays the cards without a pause after each, so scripts that do not care for the pauses need
  // no extra keys.
  run.exit_code = RunVestrelToTheEnd(step_pauses ? std::vector<std::string>{} : std::vector<std::string>{"-k"});
  testing::internal::GetCapturedStdout();
  run.errors = testing::internal::GetCapturedStderr();
  // The random source belongs to the whole process; left in place, the scripted draws would reach
  // into the next test.
  platform::SetRandomSource(nullptr);
  return run;
}

// A block expected: its role, how its text begins and ends, and its keys ("-": not looked at).
struct Expected {
  // Empty starts and ends fit every text, so {kMeaning, ""} asks only for a block of that role.
  // Empty keys, unlike "-", demand a block without keys.
  TextRole role;
  std::string starts;
  std::string ends = "";
  std::string keys = "-";
};

// The readable form for failure messages, in the same format as the text files of the headless
// backend.
std::string Shown(const std::vector<TextBlock>& blocks) { return platform::ScreenTextAsLines(blocks); }

// Whether the expected blocks stand in the text in this order (others may stand between).
bool HasInOrder(const std::vector<TextBlock>& blocks, const std::vector<Expected>& expected) {
  // The index of the next block still looked for. It only moves forward and a block serves one
  // expectation at most. Taking the first block that fits is enough, since that leaves the most
  // blocks for the rest. With nothing expected the answer is true.
  size_t at = 0;
  for (const TextBlock& block : blocks) {
    if (at == expected.size()) break;
    const Expected& want = expected[at];
    if (block.role == want.role && block.text.starts_with(want.starts) && block.text.ends_with(want.ends) &&
        (want.keys == "-" || block.keys == want.keys)) {
      ++at;
    }
  }
  return at == expected.size();
}

// Card names and meanings are kept in code page 437, while the screen text is UTF-8; expected
// names go through here before they are compared.
std::string Utf8(const std::string& cp437) { return platform::Cp437ToUtf8(cp437); }

TEST(ScreenText, EveryScreenAndDialogPublishesWhatItShows) {
  // One screen, the keys that lead to it and the blocks it must publish. The two flags go to
  // RunScript unchanged.
  struct Case {
    const char* screen;
    std::string script;  // the last snapshot shows the screen
    std::vector<Expected> blocks;
    bool step_pauses = false;
    bool with_waiver = false;
  };
  // Ends in a blank so that further keys can be joined on.
  const std::string laid = "M \"Wird es gelingen?\" Enter ";
  // The names follow from kDrawn: card 5 lies in position 1, card 53 in position 3 and card 40 in
  // position 10, whose key is 0, hence "D 0". The date of the card of the day is the headless
  // clock's own start, as RunScript sets none. Where the card is left open, only its role is
  // checked.
  const std::vector<Case> cases = {
      {"empty board", "Space", {{TextRole::kLabel, "Noch liegen keine Karten."}}},
      {"question dialog",
       "M \"Wird es\"",
       {{TextRole::kLabel, "Noch liegen keine Karten."},
        {TextRole::kPrompt, "Was ist Ihr Problem ?"},
        {TextRole::kField, "Wird es", "Wird es"}}},
      {"laid board",
       laid + "Space",
       {{TextRole::kHeading, "Wird es gelingen?"},
        {TextRole::kCard, "Position 1: " + Utf8(CardFullName(5)), "", "D 1"},
        {TextRole::kLabel, "Die Position zeigt die momentane Lage"},
        {TextRole::kMeaning, "Werte stehen", "festen Halt."},
        {TextRole::kCard, "Position 10: " + Utf8(CardFullName(40)), "", "D 0"}}},
      {"pause after a card",
       laid,
       {{TextRole::kCard, "Position 1: "}, {TextRole::kMessage, "Die nächste Karte folgt", "", "Space"}},
       true},
      {"warning",
       laid,
       {{TextRole::kCard, "Position 10: "},
        {TextRole::kMessage, "WARNUNG !!!"},
        {TextRole::kMessage, "Drücken Sie eine beliebige Taste.", "", "Space"}},
       false,
       true},
      {"quit dialog",
       "Esc",
       {{TextRole::kMessage, "ACHTUNG !!!"},
        {TextRole::kPrompt, "Wollen Sie das Programm wirklich beenden?"},
        {TextRole::kRow, "Nein", "", "N"},
        {TextRole::kRow, "Ja", "", "J"}}},
      {"card browser on a position",
       laid + "D 3",
       {{TextRole::kHeading, "Die Karten und ihre Bedeutung"},
        {TextRole::kCard, Utf8(CardFullName(53))},
        {TextRole::kMeaning, ""},
        {TextRole::kHeading, "Bedeutung der Karte in Position 3"},
        {TextRole::kLabel, "Die Position zeigt die Grundlagen"},
        {TextRole::kMeaning, ""},
        {TextRole::kRow, "1 " + Utf8(CardShortName(5)), "", "1"},
        {TextRole::kLabel, "Karte unter dem Cursor: "}}},
      {"page of positions",
       laid + "D P",
       {{TextRole::kHeading, "Allgemeine Bedeutung der Positionen"},
        {TextRole::kRow, "1 zeigt die momentane Lage", "seine Ursache."},
        {TextRole::kRow, "0 zeigt, wohin sich die Lage", "aussehen kann."}}},
      {"hand-laid entry",
       "E Right Enter",
       {{TextRole::kHeading, "Eingabe einer externen Auslage"},
        {TextRole::kRow, "Position 1: " + Utf8(CardFullName(1)), "", "1"},
        {TextRole::kRow, "Position 2: leer (gewählt)", "", "2"},
        {TextRole::kLabel, "Karte unter dem Cursor: 1 " + Utf8(CardSubtitle(1))}}},
      {"journal screen",
       "T",
       {{TextRole::kHeading, "Tagebuch"},
        {TextRole::kMessage, "Das Tagebuch ist ausgeschaltet"},
        {TextRole::kLabel, "↑ ↓ Bild↑ Bild↓"}}},
      {"card of the day",
       "K",
       {{TextRole::kHeading, "Tageskarte"},
        {TextRole::kLabel, "Tageskarte vom 19.11.1996"},
        {TextRole::kCard, ""},
        {TextRole::kLabel, "D: Drucken"}}},
      {"three cards",
       "V \"Frage\" Enter",
       {{TextRole::kHeading, "Drei Karten"},
        {TextRole::kLabel, "Frage: "},
        {TextRole::kRow, "1 Vergangenheit: ", "", "1"},
        {TextRole::kRow, "2 Gegenwart: ", "", "2"},
        {TextRole::kRow, "3 Zukunft: ", "", "3"}}},
      {"Auswertung",
       "T S",
       {{TextRole::kHeading, "Auswertung"},
        {TextRole::kLabel, "0 Lesungen"},
        {TextRole::kLabel, "Karten, die immer wiederkehren"},
        {TextRole::kLabel, "Große Arkana: 0,0 % von 0 Karten"},
        {TextRole::kLabel, "Stäbe 0"},
        {TextRole::kLabel, "P: Drucken"}}},
  };
  for (const Case& c : cases) {
    // Puts the screen's name into each failure below, since all cases share the same lines.
    SCOPED_TRACE(c.screen);
    const Session run = RunScript(c.script, c.step_pauses, c.with_waiver);
    ASSERT_FALSE(run.texts.empty());
    // Only the last moment counts. The scripts stop with a screen still open, so the exit code
    // says nothing about the case and is not checked.
    EXPECT_TRUE(HasInOrder(run.texts.back(), c.blocks)) << Shown(run.texts.back());
  }
}

// Every text the backend is told of, as it was then.
class TextRecorder final : public testing_support::ForwardingBackend {
 public:
  // Takes over the real backend but only refers to the list, which stays with the test and has to
  // live as long as texts arrive.
  TextRecorder(std::unique_ptr<platform::Backend> inner, std::vector<std::vector<TextBlock>>& texts)
      : ForwardingBackend(std::move(inner)), texts_(texts) {}
  // Called at each change of the words, not just at snapshot moments, so screens that pass by
  // without waiting for a key are recorded too.
  void ScreenTextChanged() override { texts_.push_back(platform::CurrentScreenText()); }

 private:
  std::vector<std::vector<TextBlock>>& texts_;
};

TEST(ScreenText, TheTitleAndTheClosingScreenSayTheirWordsWhileTheyShow) {
  ProgramEnvironment env;
  std::vector<std::vector<TextBlock>> texts;
  platform::HeadlessBackend::Options options;
  // Esc asks whether to quit and J says yes, so the run goes from the title by way of the board to
  // the closing screen.
  options.key_script = "Esc J";
  platform::InstallBackend(
      std::make_unique<TextRecorder>(std::make_unique<platform::HeadlessBackend>(std::move(options)), texts));
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunVestrelToTheEnd({}), 0);
  testing::internal::GetCapturedStdout();
  // Both screens have the same heading, so the second block is what tells them apart.
  const std::vector<Expected> title = {{TextRole::kHeading, "VESTREL"}, {TextRole::kLabel, "Tarot: die Karten"}};
  const std::vector<Expected> closing = {{TextRole::kHeading, "VESTREL"}, {TextRole::kMessage, "Das Programm endet."}};
  // Title, something between and the closing screen are the least there can be; it also keeps the
  // indexes below within the list.
  ASSERT_GE(texts.size(), 3U);
  EXPECT_TRUE(HasInOrder(texts.front(), title)) << Shown(texts.front());
  // The title's words leave with it: the board's come next, the closing screen's last.
  EXPECT_FALSE(HasInOrder(texts[1], title)) << Shown(texts[1]);
  EXPECT_TRUE(HasInOrder(texts[texts.size() - 2], closing)) << Shown(texts[texts.size() - 2]);
  // The closing screen takes its words away as well, so nothing is left to read once the program
  // is over.
  EXPECT_TRUE(texts.back().empty()) << Shown(texts.back());
}

TEST(ScreenText, ADialogsWordsStandOverItsScreensAndLeaveWithIt) {
  // Esc opens the quit dialog over the laid board, N closes it again.
  const Session run = RunScript("M \"Frage\" Enter Esc N Space");
  ASSERT_GE(run.texts.size(), 4U);
  // The last three moments are the quit dialog, the board after N and the board after Space, so
  // the dialog is third from the end.
  const std::vector<TextBlock>& dialog = run.texts[run.texts.size() - 3];
  const std::vector<TextBlock>& board = run.texts.back();
  // Has to hold before the next two checks, which take board.size() blocks from the dialog's text
  // and then the one after them.
  ASSERT_GT(dialog.size(), board.size());
  // The board's words come first and unchanged, and the dialog's follow directly after them.
  EXPECT_EQ(std::vector<TextBlock>(dialog.begin(), dialog.begin() + static_cast<long>(board.size())), board);
  EXPECT_EQ(dialog[board.size()].text, "ACHTUNG !!!");
}

TEST(ScreenText, ARowPressesItsKeysOnlyWhileItsTextStands) {
  // Esc waits in the script as a marker: a read that finds no key pressed by the text gets this
  // one.
  testing_support::StartHeadless("Esc");
  platform::ResetControls();
  // Keys left over from an earlier test would be read before those pressed here.
  platform::ClearKeyBuffer();
  const ControlsLayer layer;
  SetScreenText({{TextRole::kHeading, "Brett", {}}, {TextRole::kCard, "Position 1", "D 1"}});
  // Names the text as it stands now. Whoever holds this number can press a row of this text only
  // until another takes its place.
  const uint64_t generation = platform::ScreenTextGeneration();
  EXPECT_FALSE(platform::PressScreenTextBlock(generation, 0));  // words alone
  // The block's keys are "D 1", two keys with a blank between them, so two reads follow and the
  // blank itself is not typed.
  EXPECT_TRUE(platform::PressScreenTextBlock(generation, 1));
  EXPECT_EQ(ReadKey(), 'D');
  EXPECT_EQ(ReadKey(), '1');
  SetScreenText({{TextRole::kHeading, "Brett", {}}});
  // The row was there under this number but its text has gone, so a late press must neither type
  // anything nor hit a block of the new text.
  EXPECT_FALSE(platform::PressScreenTextBlock(generation, 1));
  EXPECT_EQ(ReadKey(), kKeyEsc);  // the script's key: nothing was pressed before it
}

TEST(ScreenText, ARunTimeErrorsReportIsTheLastText) {
  // Without a data file the title screen's first record ends the program with error 2.
  testing_support::TemporaryFolder folder;
  std::vector<std::vector<TextBlock>> texts;
  platform::HeadlessBackend::Options options;
  options.at_snapshot = [&] { texts.push_back(platform::CurrentScreenText()); };
  platform::InstallBackend(std::make_unique<platform::HeadlessBackend>(std::move(options)));
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = RunVestrelToTheEnd({});
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 2);
  ASSERT_FALSE(texts.empty());
  // The report stands alone: the words of the screen on which the error came up are gone.
  ASSERT_EQ(texts.back().size(), 1U);
  EXPECT_EQ(texts.back()[0].role, TextRole::kMessage);
  EXPECT_TRUE(texts.back()[0].text.starts_with("Runtime error 2: ")) << texts.back()[0].text;
}

// The meaning as the renderers walk it: each line without its closing blank.
std::string Walked(CardIndex card, int position) {
  // Position 0 asks for the card's general meaning, 1 to 10 for its meaning in that place. The
  // result has the form of a meaning block, so the two can be compared directly.
  std::string text;
  WalkMeaning(card, position, [&](const std::string& line, bool) {
    // The line end goes in front of each further line, so none follows the last one.
    if (!text.empty()) text += '\n';
    // One blank at most is cut: "Werte " becomes "Werte", while a line without a closing blank
    // stays whole.
    text += platform::Cp437ToUtf8(line.substr(0, line.size() - (line.ends_with(' ') ? 1 : 0)));
  });
  return text;
}

TEST(ScreenText, EveryMeaningOfAWholeReadingIsWhatTheRenderersWalkForItsCardAndPlace) {
  // Laid with a pause after each card, every card opened in the browser in its place, the
  // page of positions, a card of the grid, back to the board and out.
  std::string script = "M \"Wird es gelingen?\" Enter";
  // Ten cards have nine pauses, as none follows the last card.
  for (int pause = 1; pause < kPositionCount; ++pause) script += " Space";
  script += " D";
  for (int position = 1; position <= kPositionCount; ++position) {
    script += ' ';
    // Positions 1 to 9 have their own digit and the tenth has 0. The blank before it keeps the
    // keys of the script apart.
    script += PositionDigit(position);
  }
  script += " P Space Right Enter A Esc J";
  // Mismatches are counted and only the first text is kept, so a fault that runs through the
  // reading gives one screen to look at instead of dozens.
  int mismatches = 0;
  int meanings = 0;
  std::string first_mismatch;
  // Runs at each snapshot moment, while ScreenState, Spread and the browser's variables still fit
  // the text on the screen.
  const auto check = [&] {
    const std::vector<TextBlock> text = platform::CurrentScreenText();
    std::vector<std::string> expected;
    std::vector<std::string> said;
    for (size_t i = 0; i < text.size(); ++i) {
      const TextBlock& block = text[i];
      // Meanings are gathered on whatever screen they stand. Where neither branch below adds an
      // expected one, a meaning that is said counts as a mismatch.
      if (block.role == TextRole::kMeaning) said.push_back(block.text);
      if (ScreenState == kBoardScreen && block.role == TextRole::kCard) {
        // The number starts after the nine characters of "Position " and stoi stops at the colon,
        // so "Position 10: ..." gives 10.
        const int position = std::stoi(block.text.substr(std::string("Position ").size()));
        // Follows the order of the cards in the text, so two meanings that changed places are
        // found as surely as a wrong one.
        expected.push_back(Walked(Spread[position], position));
        EXPECT_EQ(block.text, "Position " + std::to_string(position) + ": " + Utf8(CardFullName(Spread[position])));
      }
    }
    if (ScreenState == kBrowserScreen) {
      // The browser says the general meaning first. The one for a place comes second, and only if
      // the card was opened from a position; -1 means it was not.
      expected.push_back(Walked(BrowserSelected, 0));
      if (BrowserPosition != -1) expected.push_back(Walked(BrowserSelected, BrowserPosition));
    }
    meanings += static_cast<int>(said.size());
    // Compares number, order and wording at once, so a meaning that is missing or said twice
    // counts too.
    if (said != expected) {
      ++mismatches;
      if (first_mismatch.empty()) first_mismatch = Shown(text);
    }
  };
  // The pauses are on, so the board is checked with one card, with two and so on up to ten. The
  // cards are kDrawn, so no warning needs a key of its own.
  const Session run = RunScript(script, true, false, check);
  EXPECT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_EQ(mismatches, 0) << first_mismatch;
  // The board's 1 + 2 + … + 10 while it is laid, 10 once laid and at each return, the browser's.
  EXPECT_GT(meanings, 55 + 10 * 2);
}

TEST(ScreenText, TheHeadlessBackendWritesTheTextBesideEachSnapshot) {
  testing_support::TemporaryFolder folder;
  // Called on the spot so that the program's environment is gone before the files are read; the
  // folder belongs to the test and stays. RunScript has no way to pass the folders on, so the run
  // is set up here.
  const Session reference = [&] {
    ProgramEnvironment env;
    testing_support::UseScriptedDraws(kDrawn);
    Session run;
    platform::HeadlessBackend::Options options;
    options.key_script = "M \"Frage\" Enter Esc";
    options.snapshot_folder = folder.Path().string();
    options.screen_text_folder = folder.Path().string();
    // Keeps the same moments in memory that the backend writes to disk, which gives each file a
    // text to be compared with.
    options.at_snapshot = [&] { run.texts.push_back(platform::CurrentScreenText()); };
    platform::InstallBackend(std::make_unique<platform::HeadlessBackend>(std::move(options)));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.exit_code = RunVestrelToTheEnd({"-k"});
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    platform::SetRandomSource(nullptr);
    return run;
  }();
  // The script stops with the quit dialog still open, so the program does not end by its own
  // choice and the code is not 0.
  ASSERT_EQ(reference.exit_code, 3);
  for (size_t i = 0; i < reference.texts.size(); ++i) {
    char name[32];
    // The files count from 1 with four digits: the first text, index 0, belongs to
    // snapshot-0001.png and text-0001.txt.
    std::snprintf(name, sizeof name, "%04zu", i + 1);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / (std::string("snapshot-") + name + ".png")));
    EXPECT_EQ(testing_support::ReadText(folder.Path() / (std::string("text-") + name + ".txt")),
              platform::ScreenTextAsLines(reference.texts[i]))
        << name;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "text-0000.txt"));
  // The fifth moment is the last of this script and shows the quit dialog. A line in the file is
  // the role, the text and, where the block has keys, those in brackets.
  const std::string last = testing_support::ReadText(folder.Path() / "text-0005.txt");
  EXPECT_NE(last.find("prompt: Wollen Sie das Programm wirklich beenden?\n"), std::string::npos) << last;
  EXPECT_NE(last.find("row: Ja [J]\n"), std::string::npos) << last;
}

}  // namespace

namespace {

TEST(ScreenText, TheJournalOffersItsChosenReadingAsTheBoardPrintsIt) {
  ProgramEnvironment env;
  // A file in the environment's own folder turns the journal on for this test; it is turned off
  // again below, since the setting outlives the run.
  UseJournalFile(env.Folder() / "tagebuch.jsonl");
  testing_support::UseScriptedDraws(kDrawn);
  std::string shared_on_board;
  std::string shared_in_journal;
  platform::HeadlessBackend::Options options;
  // Laid and printed on the board, then the journal, with the reading chosen.
  options.key_script = "M \"Frage\" Enter P T Esc";
  // Each later moment overwrites the earlier value, so each string ends up with what its screen
  // offered last.
  options.at_snapshot = [&] {
    // The board is shown empty before the reading is laid, and there is no reading to offer then.
    if (ScreenState == kBoardScreen && SpreadLaid) shared_on_board = platform::CurrentReadingToShare();
    if (ScreenState == kJournalScreen) shared_in_journal = platform::CurrentReadingToShare();
  };
  platform::InstallBackend(std::make_unique<platform::HeadlessBackend>(std::move(options)));
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunVestrelToTheEnd({"-k"}), 3);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  platform::SetRandomSource(nullptr);
  UseJournalFile(std::nullopt);
  const std::string& printed = env.Printer().written;
  // Without this, three empty strings would agree and the test would pass with nothing printed.
  ASSERT_FALSE(printed.empty());
  // Compares the raw bytes sent to the printer, code page, line ends and form feed included. The
  // script prints once, so the printer holds this one reading.
  EXPECT_EQ(shared_on_board, printed);
  // The journal builds its text from the stored reading, and it has to come out the same as the
  // board's to the last byte.
  EXPECT_EQ(shared_in_journal, printed);
}

}  // namespace
