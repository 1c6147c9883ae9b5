// The journal's file layout, its reader and writer against each other, the lines that are
// set aside, merging by id, and where the file lives.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "deck/journal.h"
#include "deck/journal_reading.h"
#include "platform/dos/cp437.h"
#include "platform/journal/journal_file.h"
#include "platform/journal/journal_location.h"
#include "tests/fixtures/tool_output.h"
#include "tests/test_support.h"

namespace {

using testing_support::ReadText;
using testing_support::TemporaryFolder;

// Builds a reading that is complete and valid, so a test names only what matters to it. The same
// arguments give equal readings, which lets tests compare a loaded one with a fresh call instead
// of keeping the original.
TReading Reading(const std::string& id, int minute, const std::string& question_utf8 = "Frage") {
  TReading reading;
  reading.id = id;
  reading.time = {1997, 3, 5, 14, minute, 12, 34};
  reading.question = platform::Utf8ToCp437(question_utf8);
  // Position p gets card p * 7, that is 0, 7, 14 and so on: no card comes twice, and the written
  // line has "[0,7," in it, which the refusal test searches for.
  for (int p = 0; p < kPositionCount; ++p) reading.cards[static_cast<size_t>(p)] = static_cast<CardIndex>(p * 7);
  return reading;
}

// Binary mode and no added newline put exactly these bytes in the file, so a test can leave a last
// line torn. A file already there is replaced.
void WriteLines(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The first reading of the journal with that id, as loaded now.
TJournalEntry Entry(const std::string& id, int occurrence = 0) {
  // Loads the journal again on each call, so the entry fits the file as it stands after earlier
  // changes. Copies of one id are told apart by occurrence, counted from 0.
  for (const TJournalEntry& entry : LoadJournalEntries())
    if (entry.reading.id == id && entry.occurrence == occurrence) return entry;
  // This marks the test as failed but does not stop it; the caller goes on with an empty entry.
  ADD_FAILURE() << "no reading " << id;
  return {};
}

// The journal in use is a setting of the whole process. Each test points it at a file in its own
// temporary folder, which does not exist until the test writes it, and TearDown clears the setting
// so that no later test inherits the path.
class JournalFileTest : public ::testing::Test {
 protected:
  void SetUp() override { UseJournalFile(Path()); }
  void TearDown() override { UseJournalFile(std::nullopt); }
  std::filesystem::path Path() const { return folder_.Path() / "tagebuch.jsonl"; }
  TemporaryFolder folder_;
};

TEST(JournalReading, EveryKindOfReadingComesBackAsItWasWritten) {
  TReading plain = Reading("a", 1);
  TReading entered = Reading("b", 2, "eigene Auslage");
  entered.entered = true;
  TReading waived = Reading("c", 3, "Wird mein Plan gelingen? Ärger, Öl und Süßes \"zitiert\"");
  // Resized after the conversion to CP437, where each character is one byte, so the question has
  // exactly the full length.
  waived.question.resize(kReadingQuestionLength, 'x');
  waived.rule_waived = true;
  // The empty line in the middle has to keep its place: dropping it would move the third line up
  // to second.
  waived.note = {platform::Utf8ToCp437("Glück für Jörg"), "", platform::Utf8ToCp437("ß am Ende")};
  TReading first_line_only = Reading("d", 4);
  first_line_only.note[0] = "nur eine Zeile";
  for (const TReading& reading : {plain, entered, waived, first_line_only}) {
    // The file holds one reading per line, so a newline inside would split it in two.
    const std::string line = ReadingToJsonLine(reading);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto back = ReadingFromJsonLine(line);
    ASSERT_TRUE(back.has_value()) << line;
    EXPECT_EQ(*back, reading) << line;
  }
  // The file is UTF-8 for anyone who reads it.
  EXPECT_NE(ReadingToJsonLine(waived).find("Glück für Jörg"), std::string::npos);
}

TEST(JournalReading, ALineThatIsNoReadingOfThisVersionIsRefused) {
  // The unchanged line is accepted first, so each refusal below is due to its one change.
  const std::string good = ReadingToJsonLine(Reading("x", 1));
  ASSERT_TRUE(ReadingFromJsonLine(good));
  // Replaces the first match only. If the writer's format changes and the text is not found, the
  // expectation names it, and replace then throws because npos lies past the end.
  const auto changed = [&](const std::string& from, const std::string& to) {
    std::string line = good;
    const size_t at = line.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return line.replace(at, from.size(), to);
  };
  // The card cases cover a number too high, a card laid twice (7 and 7), nine cards instead of
  // ten, and a negative number. The note cases are a fourth line and a line that is no string.
  const std::vector<std::string> refused = {
      "",
      "kein JSON",
      good.substr(0, good.size() / 2),  // torn
      "[1,2,3]",
      changed("\"version\":1", "\"version\":2"),
      changed("\"version\":1", "\"version\":\"1\""),
      changed("\"id\":\"x\"", "\"id\":\"\""),
      changed("1997-03-05T14:01:12.34", "1997-13-05T14:01:12.34"),
      changed("1997-03-05T14:01:12.34", "gestern"),
      changed("[0,7,", "[78,7,"),
      changed("[0,7,", "[7,7,"),
      changed("[0,7,", "[7,"),
      changed("[0,7,", "[-1,7,"),
      changed("\"laid\"", "\"gezogen\""),
      changed("\"rule_waived\":false", "\"rule_waived\":0"),
      changed("\"note\":[]", "\"note\":[\"a\",\"b\",\"c\",\"d\"]"),
      changed("\"note\":[]", "\"note\":[1]"),
  };
  for (const std::string& line : refused) EXPECT_FALSE(ReadingFromJsonLine(line)) << line;
}

TEST_F(JournalFileTest, ATornLastLineIsKeptAsideAndTheOthersLoad) {
  const std::string first = ReadingToJsonLine(Reading("eins", 1));
  const std::string second = ReadingToJsonLine(Reading("zwei", 2));
  // Forty characters end inside the record, and no newline follows, as when a write breaks off.
  const std::string torn = ReadingToJsonLine(Reading("drei", 3)).substr(0, 40);
  WriteLines(Path(), first + "\n" + second + "\n" + torn);

  testing::internal::CaptureStderr();
  const std::vector<TReading> readings = LoadJournal();
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_EQ(readings.size(), 2U);
  EXPECT_EQ(readings[1].id, "zwei");
  // The torn piece gets the newline it lacked, so the next piece set aside would start on its own
  // line.
  EXPECT_EQ(ReadText(folder_.Path() / "tagebuch.jsonl.defekt"), torn + "\n");
  EXPECT_EQ(ReadText(Path()), first + "\n" + second + "\n");
  EXPECT_NE(said.find("tagebuch.jsonl.defekt"), std::string::npos) << said;
  // One newline means one line of message for the whole load.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

  // Once moved, it is not moved again.
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadJournal().size(), 2U);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(ReadText(folder_.Path() / "tagebuch.jsonl.defekt"), torn + "\n");
}

TEST_F(JournalFileTest, AReadingAddedAfterATornLineIsALineOfItsOwn) {
  const std::string torn = ReadingToJsonLine(Reading("halb", 1)).substr(0, 30);
  WriteLines(Path(), torn);
  // The file does not end in a newline here. Without a line break written first, the new reading
  // would be glued to the torn one and neither could be read.
  ASSERT_TRUE(AddReading(Reading("neu", 2)));
  testing::internal::CaptureStderr();
  const std::vector<TReading> readings = LoadJournal();
  // Ends the capture and drops the message about the line set aside, which is expected here.
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(readings.size(), 1U);
  EXPECT_EQ(readings[0].id, "neu");
  EXPECT_EQ(ReadText(folder_.Path() / "tagebuch.jsonl.defekt"), torn + "\n");
}

TEST_F(JournalFileTest, ChangesAndDeletionsRewriteOnlyTheirReading) {
  for (const char* id : {"a", "b", "c"}) ASSERT_TRUE(AddReading(Reading(id, 1)));
  const TReadingNote note = {platform::Utf8ToCp437("Es kam anders: größer"), "", ""};
  // Each entry is fetched just before its use, because the change before it has rewritten the
  // file.
  ASSERT_TRUE(ChangeReadingNote(Entry("b"), note));
  ASSERT_TRUE(DeleteReading(Entry("a")));
  const std::vector<TReading> readings = LoadJournal();
  ASSERT_EQ(readings.size(), 2U);
  EXPECT_EQ(readings[0].id, "b");
  EXPECT_EQ(readings[0].note, note);
  EXPECT_EQ(readings[1], Reading("c", 1));
  EXPECT_FALSE(std::filesystem::exists(Path().string() + ".neu"));
}

TEST_F(JournalFileTest, ALinkLeftWhereTheNewFileIsWrittenIsNotFollowed) {
  ASSERT_TRUE(AddReading(Reading("a", 1)));
  const std::filesystem::path victim = folder_.Path() / "fremd.txt";
  WriteLines(victim, "bleibt");
  // Writing through this link would replace the text of fremd.txt. The change must still succeed
  // despite the name being taken.
  std::filesystem::create_symlink(victim, Path().string() + ".neu");
  ASSERT_TRUE(ChangeReadingNote(Entry("a"), {"neu", "", ""}));
  EXPECT_EQ(ReadText(victim), "bleibt");
  EXPECT_EQ(LoadJournal().at(0).note[0], "neu");
}

TEST_F(JournalFileTest, MergingAddsOnlyTheReadingsItDoesNotHold) {
  for (const char* id : {"a", "b"}) ASSERT_TRUE(AddReading(Reading(id, 1)));
  const std::filesystem::path other = folder_.Path() / "anderes.jsonl";
  // Same id as the journal's b but another note: the id alone decides that a reading is known, so
  // this note is not taken over.
  TReading known_changed = Reading("b", 1);
  known_changed.note[0] = "anderswo geschrieben";
  WriteLines(other, ReadingToJsonLine(Reading("a", 1)) + "\n" + ReadingToJsonLine(known_changed) + "\n" +
                        ReadingToJsonLine(Reading("c", 9)) + "\nkaputt\n");

  // Of the four lines, a and b are known, c is added and "kaputt" is unreadable. The second merge
  // then finds a, b and c known, which makes 3.
  const TMergeResult merged = MergeJournalFile(other);
  EXPECT_EQ(merged.problem, "");
  EXPECT_EQ(merged.added, 1);
  EXPECT_EQ(merged.known, 2);
  EXPECT_EQ(merged.unreadable, 1);
  const TMergeResult again = MergeJournalFile(other);
  EXPECT_EQ(again.added, 0);
  EXPECT_EQ(again.known, 3);

  const std::vector<TReading> readings = LoadJournal();
  ASSERT_EQ(readings.size(), 3U);
  EXPECT_EQ(readings[1], Reading("b", 1)) << "the journal's own copy of a reading stays";
  EXPECT_EQ(readings[2], Reading("c", 9));
  EXPECT_FALSE(std::filesystem::exists(other.string() + ".lock")) << "the merged file is only read";
}

TEST_F(JournalFileTest, TheProgramMergesAFileFromTheCommandLineWithoutDoubles) {
  ASSERT_TRUE(AddReading(Reading("a", 1)));
  const std::filesystem::path other = folder_.Path() / "vom Telefon.jsonl";
  WriteLines(other, ReadingToJsonLine(Reading("a", 1)) + "\n" + ReadingToJsonLine(Reading("b", 2)) + "\n");
  const std::string program = std::filesystem::path(VESTREL_BUILD_DIR) / "vestrel";
  // The variable is set through env for the started program only, so both processes use the same
  // file while this one's environment stays as it is.
  const std::vector<std::string> command = {"env", "VESTREL_JOURNAL=" + Path().string(), program, "--tagebuch-einlesen",
                                            other.string()};
  // The first run adds b and knows a; the second knows both and adds nothing.
  for (int run = 0; run < 2; ++run) {
    const std::string said = testing_support::ToolOutput(command);
    EXPECT_NE(said.find(run == 0 ? "1 Lesung(en) eingelesen, 1 schon" : "0 Lesung(en) eingelesen, 2 schon"),
              std::string::npos)
        << said;
  }
  const std::vector<TReading> readings = LoadJournal();
  ASSERT_EQ(readings.size(), 2U);
  EXPECT_EQ(readings[1], Reading("b", 2));
}

TEST_F(JournalFileTest, TheFolderIsTheUsersAloneAndSoIsTheFile) {
  const std::filesystem::path nested = folder_.Path() / "daten" / "vestrel" / "tagebuch.jsonl";
  // Replaces the path chosen in SetUp. Neither daten nor vestrel exists yet, so adding the reading
  // has to create both, and both modes are checked.
  UseJournalFile(nested);
  ASSERT_TRUE(AddReading(Reading("a", 1)));
  struct stat info {};
  ASSERT_EQ(::stat(nested.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700U);
  ASSERT_EQ(::stat(nested.parent_path().parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700U);
  ASSERT_EQ(::stat(nested.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600U);
  // A changed note puts a newly written file in the journal's place, so the mode has to be right a
  // second time.
  ASSERT_TRUE(ChangeReadingNote(Entry("a"), {"x", "", ""}));
  ASSERT_EQ(::stat(nested.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600U) << "the rewritten file too";
}

TEST(JournalLocation, TheSettingsChooseTheFile) {
  struct Case {
    const char* journal;
    const char* xdg;
    const char* home;
    std::optional<std::string> file;
  };
  // A null pointer stands for an unset variable. VESTREL_JOURNAL decides first, with "off" meaning
  // no journal; then XDG_DATA_HOME, if absolute; then HOME. "relativ" is passed over, so that case
  // ends below HOME.
  const std::vector<Case> cases = {
      {nullptr, nullptr, "/home/anna", "/home/anna/.local/share/vestrel/tagebuch.jsonl"},
      {nullptr, "/data", "/home/anna", "/data/vestrel/tagebuch.jsonl"},
      {nullptr, "relativ", "/home/anna", "/home/anna/.local/share/vestrel/tagebuch.jsonl"},
      {"off", "/data", "/home/anna", std::nullopt},
      {"/mnt/stick/mein.jsonl", "/data", "/home/anna", "/mnt/stick/mein.jsonl"},
      {nullptr, nullptr, nullptr, std::nullopt},
  };
  const auto put = [](const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  };
  const char* home = std::getenv("HOME");
  // Copied because setenv and unsetenv in the loop may invalidate the text getenv points to.
  // Afterwards the pointer serves only to tell whether HOME was set.
  const std::string saved_home = home ? home : "";
  for (const Case& c : cases) {
    put("VESTREL_JOURNAL", c.journal);
    put("XDG_DATA_HOME", c.xdg);
    put("HOME", c.home);
    const auto file = platform::JournalPathFromSettings();
    EXPECT_EQ(file ? std::optional<std::string>(file->string()) : std::nullopt, c.file)
        << (c.journal ? c.journal : "-") << " " << (c.xdg ? c.xdg : "-");
  }
  ::setenv("VESTREL_JOURNAL", "off", 1);
  ::unsetenv("XDG_DATA_HOME");
  // HOME gets its old value back, or is unset again if it was missing. VESTREL_JOURNAL stays
  // "off", so later code in this process that asks the settings gets no journal.
  put("HOME", home ? saved_home.c_str() : nullptr);
}

}  // namespace
