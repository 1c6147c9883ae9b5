// The journal (Tagebuch): every reading kept in the journal file, read back, changed,
// deleted and merged by id. A write that fails is reported and never ends a reading.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deck/journal_reading.h"

// Where the journal is kept; nothing turns it off. The start-up sets it from the settings;
// it is off until then, so a test writes nowhere unless it chooses a file.
void UseJournalFile(std::optional<std::filesystem::path> path);
bool JournalOn();
std::optional<std::filesystem::path> JournalPath();

// The readings of the file in the order they were added. Lines that do not parse are moved
// into the .defekt file beside it (one line on standard error says so); the others load.
std::vector<TReading> LoadJournal();

// Each returns whether the journal file now holds the change. A failure is said on standard
// error and kept for the journal screen (JournalProblem).
bool AddReading(const TReading& reading);
bool DeleteReading(std::string_view id);
bool ChangeReadingNote(std::string_view id, const TReadingNote& note);

struct TMergeResult {
  int added = 0;        // readings new to the journal
  int known = 0;        // readings it held already
  int unreadable = 0;   // lines of the file that are no reading
  std::string problem;  // why nothing was merged; empty when the merge went well
};
// Adds the readings of the lines whose ids the journal does not hold yet.
TMergeResult MergeReadingLines(const std::vector<std::string>& lines);
TMergeResult MergeJournalFile(const std::filesystem::path& file);

// "nicht gespeichert: <reason>" (code page 437) after a write that failed; empty once one
// went well again.
const std::string& JournalProblem();
