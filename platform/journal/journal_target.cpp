/*
 * Finds the file behind a journal's name and words the reasons why a file cannot be the journal.
 * UnwritableReason judges by metadata alone, never opening the file, and expects a target whose
 * links were already followed.
 */
#include "platform/journal/journal_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "platform/journal/journal_file.h"

namespace platform {

std::filesystem::path JournalTarget(const std::filesystem::path& path) {
  std::filesystem::path current = path;
  // The bound ends a loop of links, which would otherwise be followed forever.
  for (int links = 0; links < 40; ++links) {
    struct stat info {};
    // lstat sees the link itself. A name that does not exist ends the walk too, so a dangling link
    // still yields the place where the file would be.
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(current, error);
    if (error) return current;
    // A relative link counts from the folder that holds it: /a/j pointing to ../b/j gives
    // /a/../b/j.
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return current;
}

std::string NotAFileReason(const std::string& what, const std::filesystem::path& path, mode_t mode) {
  const char* kind = S_ISDIR(mode)                    ? "der Pfad ist ein Ordner, keine Datei"
                     : S_ISFIFO(mode)                 ? "der Pfad ist eine Pipe, keine Datei"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "der Pfad ist ein Gerät, keine Datei"
                     : S_ISSOCK(mode)                 ? "der Pfad ist ein Socket, keine Datei"
                                                      : "der Pfad ist keine gewöhnliche Datei";
  return std::string(kind) + " (" + what + " " + path.string() + ")";
}

std::string TooLargeReason(const std::string& what, const std::filesystem::path& path) {
  return "die Datei ist größer, als ein Tagebuch sein kann (über " + std::to_string(kJournalMaxBytes >> 20U) +
         " MB) (" + what + " " + path.string() + ")";
}

std::string UnwritableReason(const std::filesystem::path& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) return {};
  if (!S_ISREG(info.st_mode)) return NotAFileReason("Schreiben", target, info.st_mode);
  if (static_cast<uint64_t>(info.st_size) > kJournalMaxBytes) return TooLargeReason("Schreiben", target);
  // Renaming a new file over the journal needs no write permission on the old one, so the owner's
  // mark is tested here; access alone would let root pass.
  if ((info.st_mode & S_IWUSR) == 0) return "das Tagebuch ist schreibgeschützt (Schreiben " + target.string() + ")";
  if (::access(target.c_str(), W_OK) != 0) return JournalReason(errno) + " (Schreiben " + target.string() + ")";
  return {};
}

}  // namespace platform
