// Which file a journal's name stands for, and whether that file can be the journal: a
// regular file, no larger than a journal can be, and for a change one its owner lets us
// write. Each reason is German (UTF-8) and names what was to be done and the path.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace platform {

// The end of a chain of symbolic links (at most 40), else the name itself.
std::filesystem::path JournalTarget(const std::filesystem::path& path);
// "der Pfad ist eine Pipe, keine Datei (Lesen /…)": why a file of that mode is no journal.
std::string NotAFileReason(const std::string& what, const std::filesystem::path& path, mode_t mode);
// Why a file larger than kJournalMaxBytes is no journal.
std::string TooLargeReason(const std::string& what, const std::filesystem::path& path);
// Why the journal at target may not be changed: no regular file, too large, made read-only by
// its owner (it stays so) or not ours to write. Empty when it may, or is not there yet.
std::string UnwritableReason(const std::filesystem::path& target);

}  // namespace platform
