#include "deck/journal.h"

#include <cstdio>
#include <set>

#include "platform/dos/cp437.h"
#include "platform/journal/journal_file.h"
#include "texts/catalogue.h"

namespace {

std::optional<platform::JournalFile>& File() {
  static std::optional<platform::JournalFile> file;
  return file;
}

std::string& Problem() {
  static std::string problem;
  return problem;
}

bool Outcome(const std::string& reason) {
  if (reason.empty()) {
    Problem().clear();
    return true;
  }
  std::fprintf(stderr, "%s\n", FilledWordsUtf8(TextKey::kMessageJournalNotSaved, {reason}).c_str());
  Problem() = platform::Utf8ToCp437(FilledWordsUtf8(TextKey::kJournalNotSavedOnBoard, {reason}));
  return false;
}

bool Blank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

// Good lines stay, blank ones go, the rest is set aside.
platform::JournalRewrite SortedOut(const std::vector<std::string>& lines) {
  platform::JournalRewrite rewrite;
  for (const std::string& line : lines) {
    if (Blank(line)) continue;
    (ReadingFromJsonLine(line) ? rewrite.keep : rewrite.aside).push_back(line);
  }
  return rewrite;
}

// Rewrites the file with change applied to every reading; a reading change returns false
// for is dropped.
template <typename Change>
bool ChangeReadings(Change change) {
  if (!File()) return false;
  return Outcome(File()->Change([&](const std::vector<std::string>& lines) {
    platform::JournalRewrite rewrite = SortedOut(lines);
    std::vector<std::string> kept;
    for (const std::string& line : rewrite.keep) {
      TReading reading = *ReadingFromJsonLine(line);
      if (change(reading)) kept.push_back(ReadingToJsonLine(reading));
    }
    rewrite.keep = std::move(kept);
    return rewrite;
  }));
}

}  // namespace

void UseJournalFile(std::optional<std::filesystem::path> path) {
  Problem().clear();
  if (path) {
    File().emplace(std::move(*path));
  } else {
    File().reset();
  }
}

bool JournalOn() { return File().has_value(); }

std::optional<std::filesystem::path> JournalPath() {
  if (!File()) return std::nullopt;
  return File()->Path();
}

std::vector<TReading> LoadJournal() {
  std::vector<TReading> readings;
  if (!File()) return readings;
  const platform::JournalLines read = File()->Read();
  if (!read.problem.empty()) {
    std::fprintf(stderr, "%s\n", FilledWordsUtf8(TextKey::kMessageJournalNotRead, {read.problem}).c_str());
    return readings;
  }
  size_t unreadable = 0;
  for (const std::string& line : read.lines) {
    if (Blank(line)) continue;
    if (auto reading = ReadingFromJsonLine(line)) {
      readings.push_back(std::move(*reading));
    } else {
      ++unreadable;
    }
  }
  if (unreadable > 0) {
    std::fprintf(stderr, "%s\n",
                 FilledWordsUtf8(TextKey::kMessageJournalLinesSetAside,
                                 {std::to_string(unreadable), File()->AsidePath().string()})
                     .c_str());
    // Moved once, under the lock: the file is read again, so a line another copy added
    // meanwhile stays.
    Outcome(File()->Change(SortedOut));
  }
  return readings;
}

bool AddReading(const TReading& reading) {
  if (!File()) return false;
  return Outcome(File()->Append(ReadingToJsonLine(reading)));
}

bool DeleteReading(std::string_view id) {
  return ChangeReadings([&](const TReading& reading) { return reading.id != id; });
}

bool ChangeReadingNote(std::string_view id, const TReadingNote& note) {
  return ChangeReadings([&](TReading& reading) {
    if (reading.id == id) reading.note = note;
    return true;
  });
}

TMergeResult MergeReadingLines(const std::vector<std::string>& lines) {
  TMergeResult result;
  std::vector<TReading> incoming;
  for (const std::string& line : lines) {
    if (Blank(line)) continue;
    if (auto reading = ReadingFromJsonLine(line)) {
      incoming.push_back(std::move(*reading));
    } else {
      ++result.unreadable;
    }
  }
  if (!File()) {
    result.problem = WordsUtf8(TextKey::kMessageJournalOff);
    return result;
  }
  const std::string reason = File()->Change([&](const std::vector<std::string>& current) {
    platform::JournalRewrite rewrite = SortedOut(current);
    result = {0, 0, result.unreadable, {}};
    std::set<std::string> ids;
    for (const std::string& line : rewrite.keep) ids.insert(ReadingFromJsonLine(line)->id);
    for (const TReading& reading : incoming) {
      if (ids.insert(reading.id).second) {
        rewrite.keep.push_back(ReadingToJsonLine(reading));
        ++result.added;
      } else {
        ++result.known;
      }
    }
    return rewrite;
  });
  if (!Outcome(reason)) {
    result.added = 0;
    result.problem = reason;
  }
  return result;
}

TMergeResult MergeJournalFile(const std::filesystem::path& file) {
  const platform::JournalLines read = platform::JournalFile(file).Read();
  if (!read.problem.empty()) {
    TMergeResult result;
    result.problem = read.problem;
    return result;
  }
  return MergeReadingLines(read.lines);
}

const std::string& JournalProblem() { return Problem(); }
