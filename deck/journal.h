// The journal (Tagebuch): every reading kept in the journal file, read back, changed,
// deleted and merged. A write that fails is reported and never ends a reading.
//
// A change touches one line and writes every other line back byte for byte as it was read:
// lines of another version, fields this program does not know, texts longer than it keeps.
// A change applies only when the reading's line is still as it was loaded; when another
// running copy changed or deleted it meanwhile, nothing is written and JournalProblem says so.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deck/journal_reading.h"

// Where the journal is kept; nothing turns it off. The start-up sets it from the settings;
// it is off until then, so a test writes nowhere unless it chooses a file. why_none says why
// there is no journal when that is not the user's choice ("HOME ist nicht gesetzt").
void UseJournalFile(std::optional<std::filesystem::path> path, std::string why_none = {});
bool JournalOn();
std::optional<std::filesystem::path> JournalPath();
// Why no journal is kept, UTF-8; empty when it is on or was switched off by the setting.
const std::string& WhyNoJournal();

// One reading as it stands in the file.
struct TJournalEntry {
  TReading reading;
  std::string line;    // its line in the file, as it was read
  int occurrence = 0;  // how many lines before it carry the same id (a copied line)
};

// The readings of the file in the order they were added. Lines that are no reading are moved
// into the .defekt file beside it (one line on standard error says so); lines of another
// version stay in the file and are not shown. A file that cannot be read leaves
// JournalProblem set ("nicht gelesen: …") and no readings.
std::vector<TJournalEntry> LoadJournalEntries();
std::vector<TReading> LoadJournal();

// Each returns whether the journal file now holds the change. A failure is said on standard
// error and kept for the journal screen (JournalProblem).
bool AddReading(const TReading& reading);
bool DeleteReading(const TJournalEntry& entry);
// The reading as it is now kept: a copied line (occurrence > 0) gets an id of its own.
std::optional<TReading> ChangeReadingNote(const TJournalEntry& entry, const TReadingNote& note);

// A new reading's id: its time and 16 random hex digits, "19970305T14301234-3f2a9c0d5e6b7a81".
std::string NewReadingId(const TReadingTime& time);

struct TMergeResult {
  int added = 0;            // readings new to the journal
  int known = 0;            // readings it held already
  int unreadable = 0;       // lines of the file that are no reading
  std::string problem;      // why nothing was merged (UTF-8); empty when the merge went well
  bool no_journal = false;  // the file has lines, and none of them is a journal's
};
// Adds the lines of the readings whose ids the journal does not hold yet, as they are.
TMergeResult MergeReadingLines(const std::vector<std::string>& lines);
// A file that is missing, cannot be read or holds no reading at all (but other lines) is
// refused with the reason.
TMergeResult MergeJournalFile(const std::filesystem::path& file);
// Grows with every merge that added a reading, so that a journal screen shown meanwhile
// knows to read the journal again.
int JournalMergeCount();

// "nicht gespeichert: <reason>" (code page 437) after a write that failed, "nicht gelesen:
// <reason>" after a read that failed, or that another copy changed a reading; empty once a
// write or read went well again.
const std::string& JournalProblem();
// Whether the last change the journal was to keep failed (the board says so).
bool JournalSaveFailed();
