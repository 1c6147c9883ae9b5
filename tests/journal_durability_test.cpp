// The journal loses nothing: sessions killed at random moments, two running copies writing
// at once, and a full disk under a session that goes on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>

#include "deck/journal.h"
#include "deck/journal_reading.h"
#include "deck/shared_state.h"
#include "platform/dos/cp437.h"
#include "platform/dos/termination.h"
#include "platform/graph/graph.h"
#include "shell/program.h"
#include "tests/test_support.h"

namespace {

using testing_support::ProgramEnvironment;
using testing_support::TemporaryFolder;

// Runs body in a child process; its result is the child's exit code.
pid_t Child(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  return pid;
}

int ExitCodeOf(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  return text;
}

// Says over a pipe which spread was on the board each time a printout ended: the session
// had then reached the board with that reading.
class ReportingPrinter final : public platform::PrinterTarget {
 public:
  explicit ReportingPrinter(int fd) : fd_(fd) {}
  uint8_t Status() override { return platform::kPrinterStatusReady; }
  bool Write(std::string_view bytes) override {
    if (bytes.find('\f') != std::string_view::npos) {
      const std::string line = "+\n";
      if (::write(fd_, line.data(), line.size()) < 0) return false;
    }
    return true;
  }
  std::string Describe() const override { return "reporting"; }

 private:
  int fd_;
};

// One session of forty readings, each printed, with the journal in journal_folder; killed
// after kill_after_us unless it ends first. Returns how many printouts it reported.
size_t KilledSession(const std::filesystem::path& journal, useconds_t kill_after_us) {
  int report[2];
  if (::pipe(report) != 0) return 0;
  const pid_t pid = Child([&] {
    ::close(report[0]);
    platform::InstallPrinterTarget(std::make_unique<ReportingPrinter>(report[1]));
    UseJournalFile(journal);
    std::freopen("/dev/null", "w", stdout);
    try {
      RunVestrel({"-k"});
    } catch (const ProgramEnd&) {
    }
    return 0;
  });
  ::close(report[1]);
  if (kill_after_us > 0) {
    ::usleep(kill_after_us);
    ::kill(pid, SIGKILL);
  }
  const std::string said = ReadAll(report[0]);
  ::close(report[0]);
  ExitCodeOf(pid);
  return static_cast<size_t>(std::count(said.begin(), said.end(), '+'));
}

TEST(JournalDurability, SessionsKilledAtRandomMomentsLoseNoReadingThatReachedTheBoard) {
  TemporaryFolder journal_folder;
  const std::filesystem::path journal = journal_folder.Path() / "tagebuch.jsonl";
  std::string script;
  for (int i = 0; i < 40; ++i) script += " M \"Frage\" Enter P";
  ProgramEnvironment env(script + " Esc J");
  // A whole session, timed, gives the span the kills fall in.
  const auto started = std::chrono::steady_clock::now();
  size_t reported = KilledSession(journal, 0);
  const auto whole_us =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  // A P that closes the warning of a spread with fewer than three Major Arcana prints nothing.
  ASSERT_GT(reported, 20U);
  std::mt19937 moments(20);
  int sessions = 1;
  while (reported < 200 && sessions < 100) {
    const auto moment = std::uniform_int_distribution<long>(1, std::max<long>(whole_us.count(), 2))(moments);
    reported += KilledSession(journal, static_cast<useconds_t>(moment));
    ++sessions;
    UseJournalFile(journal);
    testing::internal::CaptureStderr();
    const std::vector<TReading> readings = LoadJournal();
    const std::string complaint = testing::internal::GetCapturedStderr();
    UseJournalFile(std::nullopt);
    // Every reading a session printed is kept (a reading is kept before the board shows it,
    // so some that were never printed are there too).
    ASSERT_GE(readings.size(), reported) << "after session " << sessions;
    EXPECT_EQ(complaint, "") << "a killed append leaves no torn line";
  }
  EXPECT_GE(reported, 200U);
}

// Gives the reading of that id the note, or deletes it; false when that failed or the reading
// is not there.
bool NoteOf(const std::string& id, const std::string& note) {
  for (const TJournalEntry& entry : LoadJournalEntries())
    if (entry.reading.id == id) return ChangeReadingNote(entry, {note, "", ""}).has_value();
  return false;
}
bool Delete(const std::string& id) {
  for (const TJournalEntry& entry : LoadJournalEntries())
    if (entry.reading.id == id) return DeleteReading(entry);
  return false;
}

TReading NumberedReading(const std::string& id, int hundredths) {
  TReading reading;
  reading.id = id;
  reading.time = {2026, 12, 20, 12, 0, hundredths / 100, hundredths % 100};
  for (int p = 0; p < kPositionCount; ++p) reading.cards[static_cast<size_t>(p)] = static_cast<CardIndex>(p);
  return reading;
}

// The readings of the journal file, failing the test on a line that is no reading (which a
// torn write would leave).
std::vector<TReading> CheckedJournal(const std::filesystem::path& journal) {
  UseJournalFile(journal);
  testing::internal::CaptureStderr();
  std::vector<TReading> readings = LoadJournal();
  const std::string complaint = testing::internal::GetCapturedStderr();
  UseJournalFile(std::nullopt);
  EXPECT_EQ(complaint, "") << "no torn line";
  return readings;
}

void WriteJournal(const std::filesystem::path& file, const std::string& prefix, int count) {
  std::ofstream out(file, std::ios::binary);
  for (int i = 0; i < count; ++i) out << ReadingToJsonLine(NumberedReading(prefix + std::to_string(i), i)) << "\n";
}

TEST(JournalDurability, SessionsKilledWhileTheyNoteDeleteAndMergeLoseAndDoubleNothing) {
  TemporaryFolder folder;
  const std::filesystem::path journal = folder.Path() / "tagebuch.jsonl";
  const std::filesystem::path other = folder.Path() / "anderes.jsonl";
  // Readings to keep, readings the sessions delete, and readings they merge from the other file.
  WriteJournal(journal, "bleibt-", 30);
  {
    std::ofstream out(journal, std::ios::binary | std::ios::app);
    for (int i = 0; i < 60; ++i)
      out << ReadingToJsonLine(NumberedReading("weg-" + std::to_string(i), 5000 + i)) << "\n";
  }
  WriteJournal(other, "dazu-", 40);
  const auto session = [&](int seed) {
    return Child([&, seed] {
      UseJournalFile(journal);
      std::mt19937 choice(static_cast<unsigned>(seed));
      std::freopen("/dev/null", "w", stderr);
      for (int step = 0;; ++step) {
        const std::vector<TJournalEntry> entries = LoadJournalEntries();
        if (entries.empty()) return 1;
        const TJournalEntry& some = entries[choice() % entries.size()];
        ChangeReadingNote(some, {"Notiz " + std::to_string(seed) + "/" + std::to_string(step), "", ""});
        for (const TJournalEntry& entry : entries) {
          if (entry.reading.id.starts_with("weg-")) {
            DeleteReading(entry);
            break;
          }
        }
        if (step % 3 == 0) MergeJournalFile(other);
      }
    });
  };
  // Each session is killed within span_us of its start; where a busy machine lets 60 sessions
  // neither delete nor merge, the span grows.
  long span_us = 20000;
  bool deleted_and_merged = false;
  std::mt19937 moments(32);
  for (int run = 1; run <= 60 || (!deleted_and_merged && run <= 240); ++run) {
    if (run % 60 == 0 && !deleted_and_merged) span_us *= 2;
    const pid_t pid = session(run);
    ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<long>(1, span_us)(moments)));
    ::kill(pid, SIGKILL);
    ExitCodeOf(pid);
    const std::vector<TReading> readings = CheckedJournal(journal);
    std::map<std::string, int> seen;
    size_t left_to_delete = 0;
    size_t merged = 0;
    for (const TReading& reading : readings) {
      ++seen[reading.id];
      left_to_delete += reading.id.starts_with("weg-") ? 1 : 0;
      merged += reading.id.starts_with("dazu-") ? 1 : 0;
    }
    for (const auto& [id, count] : seen) ASSERT_EQ(count, 1) << id << " after session " << run;
    for (int i = 0; i < 30; ++i)
      ASSERT_EQ(seen.count("bleibt-" + std::to_string(i)), 1U) << i << " after session " << run;
    ASSERT_TRUE(merged == 0 || merged == 40) << "a merge is whole or not there: " << merged;
    ASSERT_FALSE(std::filesystem::exists(journal.string() + ".defekt"));
    deleted_and_merged = left_to_delete < 60 && merged == 40;
  }
  EXPECT_TRUE(deleted_and_merged) << "the sessions got somewhere";
}

TEST(JournalDurability, RunningCopiesAddingNotingDeletingAndMergingAtOnceKeepEveryReading) {
  TemporaryFolder folder;
  const std::filesystem::path journal = folder.Path() / "tagebuch.jsonl";
  const std::filesystem::path other = folder.Path() / "anderes.jsonl";
  WriteJournal(other, "dazu-", 20);
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  const auto copy = [&](const std::string& name) {
    return Child([&, name] {
      ::close(start[1]);
      char go = 0;
      if (::read(start[0], &go, 1) != 0) return 9;
      UseJournalFile(journal);
      for (int i = 0; i < 100; ++i) {
        if (!AddReading(NumberedReading(name + std::to_string(i), i))) return 1;
        // Every tenth reading gets a note and one added before is deleted, each a rewrite of
        // the whole file; half way the other file is merged.
        if (i % 10 == 9 && !NoteOf(name + std::to_string(i), name)) return 2;
        if (i % 10 == 9 && !Delete(name + std::to_string(i - 5))) return 3;
        if (i == 50 && !MergeJournalFile(other).problem.empty()) return 4;
      }
      return 0;
    });
  };
  const std::vector<std::string> names = {"erste-", "zweite-", "dritte-", "vierte-"};
  std::vector<pid_t> copies;
  for (const std::string& name : names) copies.push_back(copy(name));
  ::close(start[0]);
  ::close(start[1]);  // all start now
  for (const pid_t pid : copies) EXPECT_EQ(ExitCodeOf(pid), 0);

  const std::vector<TReading> readings = CheckedJournal(journal);
  std::set<std::string> ids;
  int notes = 0;
  for (const TReading& reading : readings) {
    ids.insert(reading.id);
    if (!reading.note[0].empty()) {
      ++notes;
      EXPECT_EQ(reading.id.substr(0, reading.note[0].size()), reading.note[0]);
    }
  }
  // Each copy's 100, less the 10 it deleted, and the other file's 20 once.
  EXPECT_EQ(readings.size(), 4U * 90U + 20U);
  EXPECT_EQ(ids.size(), readings.size());
  EXPECT_EQ(notes, 40);
  for (const std::string& name : names) EXPECT_EQ(ids.count(name + "4"), 0U) << "deleted";
}

// In a mount namespace of its own (nothing leaks into the machine), a tmpfs of 64 KiB filled
// to the last byte holds the journal; returns what went wrong, or "SKIP reason".
std::string SessionOnAFullDisk(const std::filesystem::path& mount_point) {
  if (::unshare(CLONE_NEWNS) != 0) return std::string("SKIP no mount namespace: ") + std::strerror(errno);
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return std::string("SKIP mounts cannot be made private: ") + std::strerror(errno);
  }
  if (::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
    return std::string("SKIP no tmpfs can be mounted: ") + std::strerror(errno);
  }
  // A journal with a reading and a torn line, a page of the tmpfs to the last byte, so that
  // nothing can be appended; then no byte left anywhere.
  std::filesystem::create_directory(mount_point / "vestrel");
  const std::string whole = ReadingToJsonLine(NumberedReading("ganz", 0)) + "\n";
  std::string torn = "{\"version\":1,\"id\":\"halb";
  torn.resize(4096 - whole.size(), 'x');
  std::ofstream(mount_point / "vestrel" / "tagebuch.jsonl", std::ios::binary) << whole << torn;
  {
    std::ofstream filler(mount_point / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) filler.flush();
  }
  {
    std::ofstream last(mount_point / "filler2", std::ios::binary);
    while (last.put('x')) last.flush();
  }
  // The journal screen opened twice: the torn line cannot be set aside, and is not said to be.
  ProgramEnvironment env("M \"Frage\" Enter P T Esc T");
  UseJournalFile(mount_point / "vestrel" / "tagebuch.jsonl");
  testing::internal::CaptureStderr();
  try {
    RunVestrel({"-k"});
  } catch (const ProgramEnd& end) {
    if (end.ExitCode() != 3) return "the session ended with " + std::to_string(end.ExitCode());
  }
  const std::string said = testing::internal::GetCapturedStderr();
  std::string wrong;
  if (said.find("Tagebuch nicht gespeichert: kein Platz mehr auf dem Datentr\xC3\xA4ger") == std::string::npos) {
    wrong += "standard error says: " + said + "\n";
  }
  if (said.find("beiseitegelegt in") != std::string::npos) wrong += "a line is said to be set aside: " + said + "\n";
  if (said.find("1 Zeile(n) des Tagebuchs nicht lesbar, nicht beiseitegelegt: kein Platz") == std::string::npos) {
    wrong += "the torn line that stays is not named: " + said + "\n";
  }
  const std::string aside = testing_support::ReadText(mount_point / "vestrel" / "tagebuch.jsonl.defekt");
  if (aside.find(torn) != aside.rfind(torn)) wrong += "the torn line was set aside twice\n";
  if (env.Printer().written.find('\f') == std::string::npos) wrong += "the reading went on to no printout\n";
  if (ScreenState != kJournalScreen) wrong += "the journal screen was not reached\n";
  if (JournalProblem().rfind(platform::Utf8ToCp437("nicht gespeichert: kein Platz mehr auf dem Datentr\xC3\xA4ger ("),
                             0) != 0) {
    wrong += "the screen's message is " + JournalProblem() + "\n";
  }
  // The message stands in red in the journal screen's status line.
  bool red = false;
  for (int y = 414; y < 426 && !red; ++y)
    for (int x = 8; x < 400 && !red; ++x) red = GetPixel(x, y) == 4;
  if (!red) wrong += "no message on the screen\n";
  return wrong;
}

TEST(JournalDurability, AFullDiskIsSaidAndTheSessionGoesOn) {
  TemporaryFolder folder;
  const std::filesystem::path mount_point = folder.Path() / "voll";
  std::filesystem::create_directory(mount_point);
  int answer[2];
  ASSERT_EQ(::pipe(answer), 0);
  const pid_t pid = Child([&] {
    ::close(answer[0]);
    const std::string wrong = SessionOnAFullDisk(mount_point);
    return ::write(answer[1], wrong.data(), wrong.size()) < 0 ? 1 : 0;
  });
  ::close(answer[1]);
  const std::string wrong = ReadAll(answer[0]);
  ::close(answer[0]);
  EXPECT_EQ(ExitCodeOf(pid), 0);
  if (wrong.rfind("SKIP ", 0) == 0) GTEST_SKIP() << wrong.substr(5);
  EXPECT_EQ(wrong, "");
}

}  // namespace
