// The journal in the hands of its user and of other programs: a change writes back every
// line it does not touch as it was, addresses one line, never overwrites what another copy
// changed, keeps the user's links and modes, and says why a journal cannot be used.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "deck/journal.h"
#include "deck/journal_reading.h"
#include "platform/dos/cp437.h"
#include "platform/journal/journal_location.h"
#include "shell/journal_command.h"
#include "tests/test_support.h"

namespace {

using testing_support::ReadText;
using testing_support::TemporaryFolder;

void WriteBytes(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string Line(const std::string& id, const std::string& question_utf8, const std::string& extra = "") {
  return "{\"version\":1,\"id\":\"" + id + "\",\"time\":\"1997-03-05T14:30:12.34\",\"question\":\"" + question_utf8 +
         "\",\"cards\":[12,0,45,3,77,21,30,8,64,1],\"kind\":\"laid\",\"rule_waived\":false,\"note\":[]" + extra + "}";
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

TJournalEntry EntryOf(const std::string& id, int occurrence = 0) {
  for (const TJournalEntry& entry : LoadJournalEntries())
    if (entry.reading.id == id && entry.occurrence == occurrence) return entry;
  ADD_FAILURE() << "no reading " << id << " #" << occurrence;
  return {};
}

class JournalFaults : public ::testing::Test {
 protected:
  void SetUp() override { UseJournalFile(Path()); }
  void TearDown() override { UseJournalFile(std::nullopt); }
  std::filesystem::path Path() const { return folder_.Path() / "tagebuch.jsonl"; }
  TemporaryFolder folder_;
};

// Lines nobody touches, each odd in its own way.
const std::vector<std::string>& OddLines() {
  static const std::vector<std::string> lines = {
      Line("emoji", "Bekomme ich 500 € zurück? 🌙 Кириллица"),
      Line("lang", std::string(75, 'L')),
      Line("fremd", "Frage", ",\"spread\":\"drei\",\"farbe\":{\"a\":[1,2]}"),
      "{\"version\":2,\"id\":\"neuer\",\"was\":\"kommt\"}",
      Line("crlf", "Frage mit \\u00e4 als Escape") + "\r",
      "",
  };
  return lines;
}

TEST_F(JournalFaults, ANoteADeletionAndAMergeWriteBackEveryOtherLineByteForByte) {
  const std::string target = Line("ziel", "Zielfrage " + std::string(65, 'z'), ",\"spread\":\"kreuz\"");
  const std::string gone = Line("weg", "Frage");
  std::string text;
  for (const std::string& line : OddLines()) text += line + "\n";
  WriteBytes(Path(), text + target + "\n" + gone + "\n");
  const auto odd_lines_kept = [&](const std::string& after) {
    const std::vector<std::string> lines = LinesOf(ReadText(Path()));
    ASSERT_GE(lines.size(), OddLines().size()) << after;
    for (size_t i = 0; i < OddLines().size(); ++i) EXPECT_EQ(lines[i], OddLines()[i]) << after;
  };

  // Opening the journal moves nothing aside: a newer line is no broken one.
  testing::internal::CaptureStderr();
  const std::vector<TJournalEntry> entries = LoadJournalEntries();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(std::filesystem::exists(Path().string() + ".defekt"));
  EXPECT_EQ(entries.size(), 6U) << "the line of version 2 is not shown";
  EXPECT_EQ(ReadText(Path()), text + target + "\n" + gone + "\n");

  const TReadingNote note = {platform::Utf8ToCp437("Es kam anders: größer"), "", ""};
  ASSERT_TRUE(ChangeReadingNote(EntryOf("ziel"), note));
  odd_lines_kept("note");
  const std::vector<std::string> lines = LinesOf(ReadText(Path()));
  // The reading's own line keeps its long question and the field this program does not know.
  std::string noted = target;
  noted.replace(noted.find("\"note\":[]"), 9, "\"note\":[\"Es kam anders: größer\"]");
  EXPECT_EQ(lines[OddLines().size()], noted);
  EXPECT_EQ(EntryOf("ziel").reading.note, note);

  ASSERT_TRUE(DeleteReading(EntryOf("weg")));
  odd_lines_kept("deletion");
  EXPECT_EQ(ReadText(Path()).find("\"weg\""), std::string::npos);

  const std::filesystem::path other = folder_.Path() / "anderes.jsonl";
  const std::string merged = Line("dazu", "Noch eine 🌙", ",\"spread\":\"drei\"");
  WriteBytes(other, merged + "\r\n" + OddLines()[0] + "\n");
  const TMergeResult result = MergeJournalFile(other);
  EXPECT_EQ(result.added, 1);
  EXPECT_EQ(result.known, 1);
  odd_lines_kept("merge");
  EXPECT_EQ(LinesOf(ReadText(Path())).back(), merged) << "a merged line comes as it was, without its CR";
  EXPECT_FALSE(std::filesystem::exists(Path().string() + ".defekt"));
}

TEST_F(JournalFaults, ACopiedLineIsAReadingOfItsOwnWhenItIsChangedOrDeleted) {
  const std::string line = Line("doppelt", "Frage");
  WriteBytes(Path(), line + "\n" + line + "\n" + line + "\n");
  const std::vector<TJournalEntry> entries = LoadJournalEntries();
  ASSERT_EQ(entries.size(), 3U);
  EXPECT_EQ(entries[1].occurrence, 1);

  // A deletion takes one line.
  ASSERT_TRUE(DeleteReading(EntryOf("doppelt", 2)));
  EXPECT_EQ(ReadText(Path()), line + "\n" + line + "\n");
  // A note on the second gives it an id of its own, and leaves the first as it was.
  const auto changed = ChangeReadingNote(EntryOf("doppelt", 1), {"zweite", "", ""});
  ASSERT_TRUE(changed);
  EXPECT_NE(changed->id, "doppelt");
  EXPECT_EQ(changed->id.substr(0, 17), "19970305T14301234");
  const std::vector<std::string> lines = LinesOf(ReadText(Path()));
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0], line);
  EXPECT_EQ(EntryOf(changed->id).reading.note[0], "zweite");
  EXPECT_EQ(EntryOf("doppelt").reading.note[0], "");
}

// Runs body in a child process and returns its exit code.
int InAnotherCopy(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST_F(JournalFaults, ANoteOnAReadingAnotherCopyChangedMeanwhileIsRefusedAndSaidSo) {
  WriteBytes(Path(), Line("a", "Frage") + "\n" + Line("b", "Andere") + "\n");
  // This copy's journal screen loaded the readings; then another copy writes a's note and
  // deletes b.
  const TJournalEntry a = EntryOf("a");
  const TJournalEntry b = EntryOf("b");
  ASSERT_EQ(
      InAnotherCopy([&] {
        UseJournalFile(Path());
        return ChangeReadingNote(EntryOf("a"), {"von der anderen", "", ""}) && DeleteReading(EntryOf("b")) ? 0 : 1;
      }),
      0);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ChangeReadingNote(a, {"von dieser", "", ""}));
  EXPECT_FALSE(DeleteReading(b));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("eine andere laufende Kopie von VESTREL hat diese Lesung inzwischen"), std::string::npos) << said;
  EXPECT_NE(JournalProblem().find("andere laufende Kopie"), std::string::npos) << JournalProblem();
  const std::vector<TReading> readings = LoadJournal();
  ASSERT_EQ(readings.size(), 1U);
  EXPECT_EQ(readings[0].note[0], "von der anderen");
  // Loaded anew, the note is this copy's to change again.
  EXPECT_TRUE(ChangeReadingNote(EntryOf("a"), {"von dieser", "", ""}));
  EXPECT_EQ(LoadJournal()[0].note[0], "von dieser");
}

TEST(JournalControlCharacters, AQuestionOrNoteWithAControlCharacterIsNoReading) {
  for (const std::string& text : {std::string("Seite\\fzwei"), std::string("\\u001b[2J"), std::string("Glocke\\u0007"),
                                  std::string("DEL\\u007f"), std::string("C1 \\u0085"), std::string("Tab\\tdrin")}) {
    EXPECT_FALSE(ReadingFromJsonLine(Line("q", text))) << text;
    std::string in_note = Line("n", "Frage");
    in_note.replace(in_note.find("\"note\":[]"), 9, "\"note\":[\"" + text + "\"]");
    EXPECT_FALSE(ReadingFromJsonLine(in_note)) << text;
    EXPECT_EQ(ParseJournalLine(in_note).kind, JournalLineKind::kBroken) << "set aside as any bad line";
  }
  EXPECT_TRUE(ReadingFromJsonLine(Line("ok", "Ärger mit ü, ß und \\u00a0")));
}

}  // namespace

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// What a session tells of its journal: the merge's exit code and words, and the journal
// screen's message after the journal was read and after a note or reading was to be kept.
struct Told {
  int exit_code = -1;
  std::string said;
  std::string after_load;
  std::string after_change;
};

// Everything but the .lock and .neu files the journal's own writes make, as type, mode, link
// and (with contents) the bytes of each file.
std::string UsersSetup(const fs::path& folder, bool contents) {
  std::string setup;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().string();
    if (name.ends_with(".lock") || name.ends_with(".neu")) continue;
    struct stat info {};
    ::lstat(name.c_str(), &info);
    setup += name + " " + std::to_string(info.st_mode);
    if (S_ISLNK(info.st_mode)) setup += " -> " + fs::read_symlink(entry.path()).string();
    if (contents && S_ISREG(info.st_mode) && (info.st_mode & 0444) != 0) setup += " " + ReadText(entry.path());
    setup += "\n";
  }
  return setup;
}

// In a child process (as the user nobody when asked and the test runs as root): the journal
// chosen by the environment as the program chooses it, the merge of import as
// --tagebuch-einlesen runs it, then the journal screen's load and a note or a new reading.
Told Session(const std::vector<std::pair<const char*, std::string>>& environment, const fs::path& import,
             bool as_nobody) {
  int answer[2];
  if (::pipe(answer) != 0) return {};
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(answer[0]);
    if (as_nobody && ::getuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(126);
    for (const char* name : {"VESTREL_JOURNAL", "XDG_DATA_HOME", "HOME"}) ::unsetenv(name);
    for (const auto& [name, value] : environment) ::setenv(name, value.c_str(), 1);
    const int captured = ::open((import.string() + ".said").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    ::dup2(captured, STDOUT_FILENO);
    ::dup2(captured, STDERR_FILENO);
    platform::JournalLocation location = platform::JournalLocationFromSettings();
    UseJournalFile(location.path, location.why_none);
    Told told;
    told.exit_code = *RunJournalCommand({"--tagebuch-einlesen", import.string()});
    std::fflush(nullptr);
    told.said = ReadText(import.string() + ".said");
    // The command ends the program; the screen is another start's.
    UseJournalFile(location.path, location.why_none);
    const std::vector<TJournalEntry> entries = LoadJournalEntries();
    told.after_load = platform::Cp437ToUtf8(JournalOn() ? JournalProblem() : "kein Tagebuch: " + WhyNoJournal());
    if (!entries.empty()) {
      ChangeReadingNote(entries[0], {"neu", "", ""});
    } else {
      TReading reading = *ReadingFromJsonLine(Line("neu", "Frage"));
      AddReading(reading);
    }
    told.after_change = platform::Cp437ToUtf8(JournalProblem());
    const std::string bytes =
        std::to_string(told.exit_code) + '\x1f' + told.said + '\x1f' + told.after_load + '\x1f' + told.after_change;
    ::_exit(::write(answer[1], bytes.data(), bytes.size()) < 0 ? 1 : 0);
  }
  ::close(answer[1]);
  std::string bytes;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(answer[0], buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(got));
  ::close(answer[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = bytes.find('\x1f', start)) != std::string::npos; start = at + 1)
    parts.push_back(bytes.substr(start, at - start));
  parts.push_back(bytes.substr(start));
  if (parts.size() != 4) return {};
  return {std::stoi(parts[0]), parts[1], parts[2], parts[3]};
}

TEST(JournalPaths, EveryKindOfPathIsUsedOrRefusedWithItsReasonAndTheUsersSetupStays) {
  TemporaryFolder folder;
  const fs::path f = folder.Path();
  const std::string reading = Line("a", "Frage") + "\n";
  struct Case {
    const char* what;
    std::function<void()> make;              // makes f/tagebuch.jsonl and f/import.jsonl
    std::string journal = "tagebuch.jsonl";  // below f, or absolute; empty: HOME unset
    int exit_code = 1;
    std::string said;          // in what the merge prints
    std::string after_load;    // in the screen's message once the journal is read ("": none)
    std::string after_change;  // in it after a note or a reading was to be kept ("": none)
    bool unchanged = true;     // the journal's bytes too, not only the kinds, modes and links
    bool as_nobody = false;
    std::function<void()> after = [] {};
  };
  const std::string pipe = "der Pfad ist eine Pipe, keine Datei";
  const std::string folder_kind = "der Pfad ist ein Ordner, keine Datei";
  const std::vector<Case> cases = {
      {"a link into a synced folder",
       [&] {
         fs::create_directory(f / "sync");
         WriteBytes(f / "sync" / "echt.jsonl", reading);
         fs::create_symlink("sync/echt.jsonl", f / "tagebuch.jsonl");
       },
       "tagebuch.jsonl", 0, "1 Lesung(en) eingelesen", "", "", false, false,
       [&] {
         EXPECT_TRUE(fs::is_symlink(f / "tagebuch.jsonl"));
         const std::string target = ReadText(f / "sync" / "echt.jsonl");
         EXPECT_NE(target.find("\"b\""), std::string::npos) << target;
         EXPECT_NE(target.find("\"note\":[\"neu\"]"), std::string::npos) << target;
       }},
      {"a journal made read-only",
       [&] {
         WriteBytes(f / "tagebuch.jsonl", reading);
         ::chmod((f / "tagebuch.jsonl").c_str(), 0400);
       },
       "tagebuch.jsonl", 1, "das Tagebuch ist schreibgeschützt", "",
       "nicht gespeichert: das Tagebuch ist schreibgeschützt"},
      {"a pipe", [&] { ::mkfifo((f / "tagebuch.jsonl").c_str(), 0600); }, "tagebuch.jsonl", 1, pipe,
       "nicht gelesen: " + pipe, "nicht gespeichert: " + pipe},
      {"a folder", [&] { fs::create_directory(f / "tagebuch.jsonl"); }, "tagebuch.jsonl", 1, folder_kind,
       "nicht gelesen: " + folder_kind, "nicht gespeichert: " + folder_kind},
      {"a device", [] {}, "/dev/zero", 1, "der Pfad ist ein Gerät, keine Datei",
       "nicht gelesen: der Pfad ist ein Gerät", "nicht gespeichert: der Pfad ist ein Gerät"},
      {"a file larger than a journal can be",
       [&] {
         WriteBytes(f / "tagebuch.jsonl", reading);
         fs::resize_file(f / "tagebuch.jsonl", (64U << 20U) + 1);
       },
       "tagebuch.jsonl", 1, "größer, als ein Tagebuch sein kann", "nicht gelesen: die Datei ist größer",
       "nicht gespeichert: die Datei ist größer"},
      {"an unreadable journal",
       [&] {
         WriteBytes(f / "tagebuch.jsonl", reading);
         ::chmod((f / "tagebuch.jsonl").c_str(), 0200);
       },
       "tagebuch.jsonl", 1, "keine Berechtigung", "nicht gelesen: keine Berechtigung",
       "nicht gespeichert: keine Berechtigung", true, true},
      {"a planted link where the broken lines go",
       [&] {
         WriteBytes(f / "tagebuch.jsonl", reading + "{\"version\":1,\"id\":\"zerr");
         WriteBytes(f / "fremd.txt", "bleibt");
         fs::create_symlink("fremd.txt", f / "tagebuch.jsonl.defekt");
       },
       "tagebuch.jsonl", 1, "an seiner Stelle steht ein symbolischer Verweis", "",
       "nicht gespeichert: an seiner Stelle steht ein symbolischer Verweis"},
      {"a missing file to merge",
       [&] {
         WriteBytes(f / "tagebuch.jsonl", reading);
         fs::remove(f / "import.jsonl");
       },
       "tagebuch.jsonl", 1, "die Datei fehlt", "", "", false},
      {"a file to merge that is no journal",
       [&] {
         WriteBytes(f / "tagebuch.jsonl", reading);
         WriteBytes(f / "import.jsonl", "Liebe Anna,\nwie geht es?\n");
       },
       "tagebuch.jsonl", 1, "die Datei ist kein Tagebuch", "", "", false},
      {"no home", [] {}, "", 1, "es wird kein Tagebuch geführt: weder HOME noch XDG_DATA_HOME nennt einen Ordner",
       "kein Tagebuch: weder HOME noch XDG_DATA_HOME", ""},
  };
  for (const Case& c : cases) {
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(f)) fs::remove_all(entry.path(), ignored);
    WriteBytes(f / "import.jsonl", Line("b", "Zweite") + "\n");
    c.make();
    // The user nobody reaches into the folder, but not into the file.
    if (c.as_nobody) fs::permissions(f, fs::perms::all);
    const std::string before = UsersSetup(f, c.unchanged);
    std::vector<std::pair<const char*, std::string>> environment;
    if (!c.journal.empty()) {
      environment.emplace_back("VESTREL_JOURNAL", c.journal[0] == '/' ? c.journal : (f / c.journal).string());
    }
    const Told told = Session(environment, f / "import.jsonl", c.as_nobody);
    EXPECT_EQ(told.exit_code, c.exit_code) << c.what << ": " << told.said;
    EXPECT_NE(told.said.find(c.said), std::string::npos) << c.what << ": " << told.said;
    const auto shows = [&](const std::string& message, const std::string& expected) {
      if (expected.empty()) {
        EXPECT_EQ(message, "") << c.what;
      } else {
        EXPECT_NE(message.find(expected), std::string::npos) << c.what << ": " << message;
      }
    };
    shows(told.after_load, c.after_load);
    shows(told.after_change, c.after_change);
    fs::remove(f / "import.jsonl.said");
    EXPECT_EQ(UsersSetup(f, c.unchanged), before) << c.what;
    c.after();
  }
}

}  // namespace
