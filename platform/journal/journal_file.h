// The journal's file on the host, as lines: reading it, appending one line, and changing it
// as a whole, so that a crash, a full disk or a second running copy loses nothing. It knows
// nothing of what a line says.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// No journal grows this large; a file that does is refused before it is read.
constexpr uint64_t kJournalMaxBytes = 64ULL << 20U;

struct JournalLines {
  std::vector<std::string> lines;  // without their line ends; a torn last line too
  std::string problem;             // why the file could not be read; empty when it could
  bool missing = false;            // there is no file of that name (no problem for a journal)
};

// What a change keeps in the file and what it sets aside into the .defekt file.
struct JournalRewrite {
  std::vector<std::string> keep;
  std::vector<std::string> aside;
  std::string refused;  // set: nothing is written, and Change returns it
};

// Every access holds an advisory lock on FILE.lock beside the file: a shared one to read, an
// exclusive one to write, so a line is never read half written and a change never misses a
// line another copy has just added. A journal that is a symbolic link (into a synced folder)
// is read and written at the link's target, and the link stays; FILE.lock, FILE.neu and
// FILE.defekt lie beside the target and are never followed when they are links themselves.
// A new folder is made 0700 and a new file 0600; a rewritten file keeps the mode it had. A
// journal that is no regular file (a folder, a pipe, a device), larger than
// kJournalMaxBytes, or that its owner may not write (for a change) is refused with the reason.
class JournalFile {
 public:
  explicit JournalFile(std::filesystem::path path) : path_(std::move(path)) {}
  const std::filesystem::path& Path() const { return path_; }
  // FILE.defekt: the lines that did not parse, kept beside the journal.
  std::filesystem::path AsidePath() const;

  // All lines; a missing file has none and no problem, only missing set.
  JournalLines Read() const;
  // Appends one line (a line end is added, and one before it when a torn line ends the
  // file) and syncs it to the disk. Returns the reason it failed, empty on success; a failed
  // append leaves the file as it was.
  std::string Append(std::string_view line) const;
  // Reads the file again under the lock, lets change say what stays, writes the new file,
  // appends what it sets aside to the .defekt file (a line found there already is not
  // added twice) and renames the new file over the journal. Returns the reason it failed
  // (the file is then unchanged), or what change refused with, empty on success.
  std::string Change(const std::function<JournalRewrite(const std::vector<std::string>&)>& change) const;

 private:
  std::filesystem::path path_;
};

// The reason of a failed file call in German ("kein Platz mehr auf dem Datenträger"), UTF-8.
std::string JournalReason(int error_number);

}  // namespace platform
