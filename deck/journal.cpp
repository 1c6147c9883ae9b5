#include "deck/journal.h"

#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "platform/dos/cp437.h"
#include "platform/journal/journal_file.h"
#include "platform/journal/unique_token.h"
#include "texts/catalogue.h"

namespace {

std::optional<platform::JournalFile>& File() {
  static std::optional<platform::JournalFile> file;
  return file;
}

std::string& WhyNone() {
  static std::string why;
  return why;
}

// The message for the journal screen, and whether it tells of a failed read (which the next
// read that goes well takes back) rather than of a change.
struct Problem {
  std::string text;
  bool of_reading = false;
};

Problem& CurrentProblem() {
  static Problem problem;
  return problem;
}

// The first time a reading would be kept or the journal read without a journal that the user
// did not switch off, standard error says why there is none.
void SayWhyNoJournal() {
  static bool said = false;
  if (said || WhyNone().empty()) return;
  said = true;
  std::fprintf(stderr, "%s\n", FilledWordsUtf8(TextKey::kMessageNoJournalKept, {WhyNone()}).c_str());
}

int& MergeCount() {
  static int count = 0;
  return count;
}

bool Outcome(const std::string& reason) {
  if (reason.empty()) {
    CurrentProblem() = {};
    return true;
  }
  std::fprintf(stderr, "%s\n", FilledWordsUtf8(TextKey::kMessageJournalNotSaved, {reason}).c_str());
  CurrentProblem() = {platform::Utf8ToCp437(FilledWordsUtf8(TextKey::kJournalNotSavedOnBoard, {reason})), false};
  return false;
}

// Every line but those that are no reading stays as it is; those are set aside.
platform::JournalRewrite SortedOut(const std::vector<std::string>& lines) {
  platform::JournalRewrite rewrite;
  for (const std::string& line : lines) {
    const bool broken = ParseJournalLine(line).kind == JournalLineKind::kBroken;
    (broken ? rewrite.aside : rewrite.keep).push_back(line);
  }
  return rewrite;
}

// Rewrites the file with the entry's line replaced by what replace makes of it (nothing:
// the line goes). Refused when that line is no longer as it was loaded.
bool ChangeEntry(const TJournalEntry& entry, const std::function<std::optional<std::string>()>& replace) {
  if (!File()) return false;
  return Outcome(File()->Change([&](const std::vector<std::string>& lines) {
    platform::JournalRewrite rewrite;
    int seen = 0;
    bool found = false;
    bool as_loaded = false;
    for (const std::string& line : lines) {
      const TJournalLine parsed = ParseJournalLine(line);
      if (parsed.kind == JournalLineKind::kBroken) {
        rewrite.aside.push_back(line);
        continue;
      }
      if (!found && parsed.reading && parsed.reading->id == entry.reading.id && seen++ == entry.occurrence) {
        found = true;
        as_loaded = line == entry.line;
        if (!as_loaded) break;
        if (auto replaced = replace()) rewrite.keep.push_back(std::move(*replaced));
        continue;
      }
      rewrite.keep.push_back(line);
    }
    if (!found || !as_loaded) rewrite.refused = WordsUtf8(TextKey::kJournalChangedElsewhere);
    return rewrite;
  }));
}

}  // namespace

void UseJournalFile(std::optional<std::filesystem::path> path, std::string why_none) {
  CurrentProblem() = {};
  WhyNone() = path ? std::string() : std::move(why_none);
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

const std::string& WhyNoJournal() { return WhyNone(); }

std::vector<TJournalEntry> LoadJournalEntries() {
  std::vector<TJournalEntry> entries;
  if (!File()) {
    SayWhyNoJournal();
    return entries;
  }
  platform::JournalLines read = File()->Read();
  if (!read.problem.empty()) {
    std::fprintf(stderr, "%s\n", FilledWordsUtf8(TextKey::kMessageJournalNotRead, {read.problem}).c_str());
    CurrentProblem() = {platform::Utf8ToCp437(FilledWordsUtf8(TextKey::kJournalNotReadOnBoard, {read.problem})), true};
    return entries;
  }
  if (CurrentProblem().of_reading) CurrentProblem() = {};
  size_t unreadable = 0;
  std::map<std::string, int> ids;
  for (std::string& line : read.lines) {
    TJournalLine parsed = ParseJournalLine(line);
    if (parsed.kind == JournalLineKind::kBroken) ++unreadable;
    if (!parsed.reading) continue;
    const int occurrence = ids[parsed.reading->id]++;
    entries.push_back({std::move(*parsed.reading), std::move(line), occurrence});
  }
  if (unreadable > 0) {
    // Moved once, under the lock: the file is read again, so a line another copy added
    // meanwhile stays, and said only once it was.
    size_t moved = 0;
    const std::string reason = File()->Change([&](const std::vector<std::string>& lines) {
      platform::JournalRewrite rewrite = SortedOut(lines);
      moved = rewrite.aside.size();
      return rewrite;
    });
    if (reason.empty()) {
      // None when another copy moved them first.
      if (moved > 0) {
        std::fprintf(stderr, "%s\n",
                     FilledWordsUtf8(TextKey::kMessageJournalLinesSetAside,
                                     {std::to_string(moved), File()->AsidePath().string()})
                         .c_str());
      }
    } else {
      std::fprintf(
          stderr, "%s\n",
          FilledWordsUtf8(TextKey::kMessageJournalLinesNotSetAside, {std::to_string(unreadable), reason}).c_str());
    }
  }
  return entries;
}

std::vector<TReading> LoadJournal() {
  std::vector<TReading> readings;
  for (TJournalEntry& entry : LoadJournalEntries()) readings.push_back(std::move(entry.reading));
  return readings;
}

bool AddReading(const TReading& reading) {
  if (!File()) {
    SayWhyNoJournal();
    return false;
  }
  return Outcome(File()->Append(ReadingToJsonLine(reading)));
}

bool DeleteReading(const TJournalEntry& entry) {
  return ChangeEntry(entry, [] { return std::optional<std::string>(); });
}

std::optional<TReading> ChangeReadingNote(const TJournalEntry& entry, const TReadingNote& note) {
  TReading changed = entry.reading;
  changed.note = note;
  // A copied line becomes a reading of its own once the user changes it.
  if (entry.occurrence > 0) changed.id = NewReadingId(changed.time);
  const std::optional<std::string> line = RewrittenReadingLine(entry.line, changed.id, note);
  if (!line || !ChangeEntry(entry, [&] { return line; })) return std::nullopt;
  return changed;
}

std::string NewReadingId(const TReadingTime& time) {
  std::string stamp = ReadingTimeText(time);
  std::erase_if(stamp, [](char c) { return c == '-' || c == ':' || c == '.'; });
  return stamp + "-" + platform::UniqueToken();
}

TMergeResult MergeReadingLines(const std::vector<std::string>& lines) {
  TMergeResult result;
  std::vector<std::pair<std::string, std::string>> incoming;  // id and line
  for (const std::string& line : lines) {
    TJournalLine parsed = ParseJournalLine(line);
    if (parsed.kind == JournalLineKind::kBlank) continue;
    if (!parsed.reading) {
      ++result.unreadable;
      continue;
    }
    // The line comes as it is, only without a CR of its line end.
    std::string kept = line;
    if (!kept.empty() && kept.back() == '\r') kept.pop_back();
    incoming.emplace_back(std::move(parsed.reading->id), std::move(kept));
  }
  if (!File()) {
    result.problem = WordsUtf8(TextKey::kMessageJournalOff);
    return result;
  }
  const std::string reason = File()->Change([&](const std::vector<std::string>& current) {
    platform::JournalRewrite rewrite;
    result.added = result.known = 0;
    std::set<std::string> ids;
    for (const std::string& line : current) {
      TJournalLine parsed = ParseJournalLine(line);
      if (parsed.kind == JournalLineKind::kBroken) {
        rewrite.aside.push_back(line);
        continue;
      }
      if (parsed.reading) ids.insert(std::move(parsed.reading->id));
      rewrite.keep.push_back(line);
    }
    for (const auto& [id, line] : incoming) {
      if (ids.insert(id).second) {
        rewrite.keep.push_back(line);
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
  if (result.added > 0) ++MergeCount();
  return result;
}

TMergeResult MergeJournalFile(const std::filesystem::path& file) {
  const platform::JournalLines read = platform::JournalFile(file).Read();
  TMergeResult refused;
  if (read.missing) {
    refused.problem = FilledWordsUtf8(TextKey::kImportFileMissing, {file.string()});
    return refused;
  }
  if (!read.problem.empty()) {
    refused.problem = read.problem;
    return refused;
  }
  // A file with lines, none of them a reading of any version, is no journal.
  bool any_line = false;
  bool any_journal_line = false;
  for (const std::string& line : read.lines) {
    const JournalLineKind kind = ParseJournalLine(line).kind;
    any_line |= kind != JournalLineKind::kBlank;
    any_journal_line |= kind == JournalLineKind::kReading || kind == JournalLineKind::kOtherVersion;
    if (any_journal_line) break;
  }
  if (any_line && !any_journal_line) {
    refused.problem = FilledWordsUtf8(TextKey::kImportNotAJournal, {file.string()});
    refused.no_journal = true;
    return refused;
  }
  return MergeReadingLines(read.lines);
}

int JournalMergeCount() { return MergeCount(); }

const std::string& JournalProblem() { return CurrentProblem().text; }

bool JournalSaveFailed() { return !CurrentProblem().text.empty() && !CurrentProblem().of_reading; }
