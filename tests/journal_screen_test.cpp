// The journal in whole sessions: readings kept from the board and the external entry, the
// journal screen reopening one with its own date, its note, and deleting after a question.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "deck/journal.h"
#include "deck/shared_state.h"
#include "platform/dos/cp437.h"
#include "platform/dos/termination.h"
#include "platform/dos/timing.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_area_presses.h"
#include "platform/input/hot_areas.h"
#include "shell/journal_command.h"
#include "shell/program.h"
#include "tests/fixtures/forwarding_backend.h"
#include "tests/test_support.h"

namespace {

using testing_support::ProgramEnvironment;
using testing_support::TemporaryFolder;

platform::LocalTime Day(int year, int month, int day) {
  platform::LocalTime time;
  time.year = year;
  time.month = month;
  time.day = day;
  return time;
}

// One whole session with the journal in file; returns what it printed.
std::string Session(const std::filesystem::path& file, const std::string& keys, const platform::LocalTime& start = {},
                    const std::vector<std::string>& arguments = {}) {
  ProgramEnvironment env(keys, start);
  UseJournalFile(file);
  testing::internal::CaptureStdout();
  try {
    EXPECT_EQ(RunVestrel(arguments), 0) << keys;
  } catch (const ProgramEnd& end) {
    ADD_FAILURE() << keys << ": " << end.Message();
  }
  testing::internal::GetCapturedStdout();
  UseJournalFile(std::nullopt);
  return env.Printer().written;
}

std::vector<TReading> Journal(const std::filesystem::path& file) {
  UseJournalFile(file);
  std::vector<TReading> readings = LoadJournal();
  UseJournalFile(std::nullopt);
  return readings;
}

// Cards in turn, and never the one-in-five waiver, whose warning would take the next key.
int CardsInTurn(int range) {
  static int next = 0;
  return range == kCardCount ? next++ % kCardCount : 0;
}

class JournalSession : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetRandomSource(CardsInTurn); }
  void TearDown() override { platform::SetRandomSource(nullptr); }
  std::filesystem::path File() const { return folder_.Path() / "tagebuch.jsonl"; }
  TemporaryFolder folder_;
};

TEST_F(JournalSession, AReopenedReadingPrintsTheFormItPrintedWhenItWasLaidWithItsOwnDate) {
  const std::string laid = Session(File(), "M \"Wird mein Plan gelingen?\" Enter P Esc J", Day(1997, 3, 5), {"-k"});
  ASSERT_NE(laid.find(" 5. 3.1997  \"Wird mein Plan gelingen?\""), std::string::npos);
  ASSERT_EQ(Journal(File()).size(), 1U);
  // A week later, in step mode: the board shows the reopened spread without a pause, so P
  // prints at once.
  const std::string reopened = Session(File(), "T Enter P Esc J", Day(1997, 3, 12));
  EXPECT_EQ(reopened, laid);
  EXPECT_TRUE(SpreadLaid);
  // Laid anew, a spread prints today's date again.
  const std::string next = Session(File(), "T Enter M \"Und jetzt?\" Enter P Esc J", Day(1997, 3, 12), {"-k"});
  EXPECT_NE(next.find("12. 3.1997  \"Und jetzt?\""), std::string::npos);
  EXPECT_EQ(Journal(File()).size(), 2U);
}

TEST_F(JournalSession, ANoteWithUmlautsIsKeptShownAgainAndPrintedAfterTheMeanings) {
  Session(File(), "M \"Frage\" Enter T N \"Glück für Jörg\" Enter Enter \"Maß halten\" Enter Esc Esc J", {}, {"-k"});
  const std::vector<TReading> readings = Journal(File());
  ASSERT_EQ(readings.size(), 1U);
  const TReadingNote note = {platform::Utf8ToCp437("Glück für Jörg"), "", platform::Utf8ToCp437("Maß halten")};
  EXPECT_EQ(readings[0].note, note);
  EXPECT_NE(testing_support::ReadText(File()).find("\"note\":[\"Glück für Jörg\",\"\",\"Maß halten\"]"),
            std::string::npos);

  // Reopened in another session, Esc on the note's second line keeps the note as it was.
  const std::string printed = Session(File(), "T N Enter \"weg damit\" Esc Enter P Esc J");
  const std::string ending = "\r\n" + note[0] + "\r\n\r\n" + note[2] + "\r\n\f\r\n";
  ASSERT_GE(printed.size(), ending.size());
  EXPECT_EQ(printed.substr(printed.size() - ending.size()), ending);
  EXPECT_EQ(Journal(File())[0].note, note);
}

TEST_F(JournalSession, DelDeletesTheSelectedReadingOnlyAfterJa) {
  Session(File(), "M \"Erste\" Enter M \"Zweite\" Enter M \"Dritte\" Enter T Down Del N Del Esc Del J Esc Esc J", {},
          {"-k"});
  const std::vector<TReading> readings = Journal(File());
  ASSERT_EQ(readings.size(), 2U);
  EXPECT_EQ(readings[0].question, "Erste");
  EXPECT_EQ(readings[1].question, "Dritte");
}

TEST_F(JournalSession, AHandLaidSpreadIsKeptWhenItIsCompleteAndTakenToTheBoard) {
  std::string entry = "E";
  for (int p = 1; p <= kPositionCount; ++p) entry += " Enter Right";
  // Nine cards and back: incomplete, not kept; the tenth and back: kept once; unchanged
  // and back: nothing new.
  Session(File(), "E Enter Right Enter A Esc J");
  EXPECT_EQ(Journal(File()).size(), 0U);
  Session(File(), entry + " A E A Esc J");
  const std::vector<TReading> readings = Journal(File());
  ASSERT_EQ(readings.size(), 1U);
  EXPECT_TRUE(readings[0].entered);
  EXPECT_FALSE(readings[0].rule_waived);
  EXPECT_EQ(readings[0].question, "eigene Auslage");
  for (int p = 0; p < kPositionCount; ++p) EXPECT_EQ(readings[0].cards[static_cast<size_t>(p)], p);
}

TEST_F(JournalSession, TheListScrollsNewestFirstAndEnterReopensTheOneSelected) {
  std::string keys;
  for (int i = 0; i < 35; ++i) keys += " M \"Frage " + std::to_string(i) + "\" Enter";
  Session(File(), keys + " Esc J", {}, {"-k"});
  struct Case {
    std::string keys;
    std::string question;
  };
  const std::vector<Case> cases = {
      {"Enter", "Frage 34"},     {"Down Down Enter", "Frage 32"},   {"End Enter", "Frage 0"},
      {"PgDn Enter", "Frage 6"}, {"PgDn PgDn Up Enter", "Frage 1"}, {"End PgUp Home Up Enter", "Frage 34"},
  };
  for (const Case& c : cases) {
    Session(File(), "T " + c.keys + " Esc J");
    EXPECT_EQ(QuestionText, c.question) << c.keys;
  }
}

}  // namespace

namespace {

TEST_F(JournalSession, ARowClickedOpensItsReadingAndTheActionsDeleteAfterJa) {
  Session(File(), "M \"Erste\" Enter M \"Zweite\" Enter M \"Dritte\" Enter Esc J", {}, {"-k"});
  // The board's action opens the journal; the second row, clicked, is laid on the board.
  Session(File(), "action=T click=100,62 Esc J");
  EXPECT_EQ(QuestionText, "Zweite");
  // Del as an action, then "Ja" clicked in the question; a click below the list does nothing.
  Session(File(), "T click=100,200 action=Del click=320,280 Esc Esc J");
  const std::vector<TReading> readings = Journal(File());
  ASSERT_EQ(readings.size(), 2U);
  EXPECT_EQ(readings[0].question, "Erste");
  EXPECT_EQ(readings[1].question, "Zweite");
}

}  // namespace

namespace {

TEST_F(JournalSession, ControlCharactersNeitherComeInFromAFileNorAreTypedNorPrinted) {
  // A question with a form feed, one with ESC and BEL: set aside, never laid or printed.
  std::string lines;
  for (const std::string& question : {std::string("Seite\\feins"), std::string("\\u001b[5i\\u0007")}) {
    lines += "{\"version\":1,\"id\":\"" + question.substr(0, 2) +
             "\",\"time\":\"1997-03-05T14:30:12.34\",\"question\":\"" + question +
             "\",\"cards\":[12,0,45,3,77,21,30,8,64,1],\"kind\":\"laid\",\"rule_waived\":false}\n";
  }
  std::ofstream(File(), std::ios::binary) << lines;
  testing::internal::CaptureStderr();
  const std::string printed = Session(File(), "T Enter P Esc Esc J");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("2 Zeile(n) des Tagebuchs nicht lesbar, beiseitegelegt"),
            std::string::npos);
  EXPECT_EQ(printed, "") << "nothing to reopen";
  EXPECT_EQ(testing_support::ReadText(File().string() + ".defekt"), lines);

  // DEL typed into the question and the note is no character.
  const std::string with_del = Session(File(),
                                       "M \"Frage\x7f!\" Enter P T N \"a\x7f"
                                       "b\" Enter Enter Enter Esc Esc J",
                                       {}, {"-k"});
  const std::vector<TReading> readings = Journal(File());
  ASSERT_EQ(readings.size(), 1U);
  EXPECT_EQ(readings[0].question, "Frage!");
  EXPECT_EQ(readings[0].note[0], "ab");
  EXPECT_EQ(with_del.find('\x7f'), std::string::npos);
}

}  // namespace

namespace {

// The headless backend, keeping every label the board's journal action had.
class ActionRecordingBackend final : public testing_support::ForwardingBackend {
 public:
  ActionRecordingBackend(std::unique_ptr<platform::Backend> inner, std::vector<std::string>& labels)
      : ForwardingBackend(std::move(inner)), labels_(labels) {}
  void ScreenActionsChanged() override {
    for (const ScreenAction& action : platform::CurrentScreenActions())
      if (action.key_name == "T") labels_.push_back(action.label);
    ForwardingBackend::ScreenActionsChanged();
  }

 private:
  std::vector<std::string>& labels_;
};

TEST_F(JournalSession, AReadingTheJournalCouldNotKeepIsSaidOnTheBoardsActionBar) {
  std::ofstream(File()) << "";
  ::chmod(File().c_str(), 0400);
  testing_support::ProgramEnvironment environment;
  std::vector<std::string> labels;
  platform::HeadlessBackend::Options options;
  options.key_script = "M \"Frage\" Enter T Esc Esc J";
  platform::InstallBackend(
      std::make_unique<ActionRecordingBackend>(std::make_unique<platform::HeadlessBackend>(options), labels));
  UseJournalFile(File());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  try {
    RunVestrel({"-k"});
  } catch (const ProgramEnd&) {
  }
  const std::string said = testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  UseJournalFile(std::nullopt);
  EXPECT_NE(said.find("Tagebuch nicht gespeichert: das Tagebuch ist schreibgeschützt"), std::string::npos) << said;
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.front(), "Tagebuch");
  EXPECT_EQ(labels.back(), "Tagebuch: nicht gespeichert!");
}

}  // namespace

namespace {

// Whether a pixel of the colour lies in the box, on the screen now.
bool ColourIn(int colour, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (GetPixel(x, y) == colour) return true;
  return false;
}

TEST_F(JournalSession, TheSelectedReadingsWholeQuestionAndAMessageOfTwoLinesAreShown) {
  // A question of 60 characters ending in a W, in a read-only journal whose path is long.
  const std::filesystem::path file = folder_.Path() / std::string(60, 'o') / "tagebuch.jsonl";
  std::filesystem::create_directories(file.parent_path());
  const std::string question = std::string(59, '-') + "W";
  std::ofstream(file) << "{\"version\":1,\"id\":\"a\",\"time\":\"1997-03-05T14:30:12.34\",\"question\":\"" << question
                      << "\",\"cards\":[12,0,45,3,77,21,30,8,64,1],\"kind\":\"laid\",\"rule_waived\":false}\n";
  ::chmod(file.c_str(), 0400);
  testing_support::ProgramEnvironment environment;
  platform::HeadlessBackend::Options options;
  options.key_script = "T N \"x\" Enter Enter Enter wait=1 Esc Esc J";
  bool question_end_shown = false;
  bool second_message_line = false;
  options.at_snapshot = [&] {
    if (ScreenState != kJournalScreen) return;
    // "Frage: " and 60 characters: the W in the 67th cell of the 8x8 font.
    question_end_shown |= ColourIn(0, 8 + 8 * 66, 330, 8 + 8 * 66 + 7, 337);
    second_message_line |= ColourIn(4, 8, 428, 635, 436);
  };
  platform::InstallBackend(std::make_unique<platform::HeadlessBackend>(options));
  UseJournalFile(file);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  try {
    RunVestrel({"-k"});
  } catch (const ProgramEnd&) {
  }
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  EXPECT_NE(JournalProblem().find(file.string()), std::string::npos) << JournalProblem();
  UseJournalFile(std::nullopt);
  EXPECT_TRUE(question_end_shown);
  EXPECT_TRUE(second_message_line);
}

}  // namespace

namespace {

TEST_F(JournalSession, ANoteIsFinishedFromTheActionBarOnAnyLineAndEscKeepsWhatWasSaved) {
  Session(File(), "M \"Frage\" Enter Esc J", {}, {"-k"});
  // The first line typed, the two others left empty by the bar's Fertig.
  Session(File(), "T N \"eins\" action=Enter action=Enter action=Enter Esc Esc J");
  EXPECT_EQ(Journal(File())[0].note, (TReadingNote{"eins", "", ""}));
  // Abbrechen on the second line keeps the note that was saved.
  Session(File(), "T N \"anders\" action=Enter action=Esc Esc Esc J");
  EXPECT_EQ(Journal(File())[0].note, (TReadingNote{"eins", "", ""}));
}

TEST_F(JournalSession, AJournalReadInWhileTheJournalScreenIsOpenIsShownAtOnce) {
  const std::filesystem::path other = folder_.Path() / "anderes.jsonl";
  std::ofstream(other)
      << "{\"version\":1,\"id\":\"dazu\",\"time\":\"1997-03-05T14:30:12.34\",\"question\":\"Von dort\","
         "\"cards\":[12,0,45,3,77,21,30,8,64,1],\"kind\":\"laid\",\"rule_waived\":false}\n";
  testing_support::ProgramEnvironment environment;
  platform::HeadlessBackend::Options options;
  // On the empty journal screen the other file is read in, as the page's button does; Enter
  // then lays its reading.
  options.key_script = "T Enter Esc J";
  bool merged = false;
  options.at_snapshot = [&] {
    if (ScreenState != kJournalScreen || merged) return;
    merged = true;
    EXPECT_EQ(vestrel_journal_import(other.c_str()), 1);
  };
  platform::InstallBackend(std::make_unique<platform::HeadlessBackend>(options));
  UseJournalFile(File());
  testing::internal::CaptureStdout();
  try {
    RunVestrel({});
  } catch (const ProgramEnd& end) {
    ADD_FAILURE() << end.Message();
  }
  testing::internal::GetCapturedStdout();
  UseJournalFile(std::nullopt);
  EXPECT_TRUE(merged);
  EXPECT_EQ(QuestionText, "Von dort");

  // A file that is no journal is named as such.
  std::ofstream(other) << "Liebe Anna,\n";
  UseJournalFile(File());
  testing::internal::CaptureStderr();
  EXPECT_EQ(vestrel_journal_import(other.c_str()), -2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("die Datei ist kein Tagebuch"), std::string::npos);
  UseJournalFile(std::nullopt);
}

}  // namespace
