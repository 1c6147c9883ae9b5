#include "platform/journal/journal_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "platform/journal/journal_sync.h"
#include "platform/journal/journal_target.h"

namespace platform {

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

// A file descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Closes now and says whether that went well (a close can report a failed write).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string Failed(const std::string& what, const std::filesystem::path& path, int error_number) {
  return JournalReason(error_number) + " (" + what + " " + path.string() + ")";
}

// Makes the folder and every missing folder above it, each 0700.
std::string MakeFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) return {};
  if (std::string problem = MakeFolder(folder.parent_path()); !problem.empty()) return problem;
  if (::mkdir(folder.c_str(), kFolderMode) != 0 && errno != EEXIST) return Failed("Ordner", folder, errno);
  return {};
}

// The folder's own entries (a new file, a rename) reach the disk only when it is synced too.
void SyncFolder(const std::filesystem::path& folder) {
  Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Valid()) ::fsync(fd.Get());
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// FILE.lock, FILE.neu and FILE.defekt lie beside the journal's target.
std::filesystem::path Beside(const std::filesystem::path& target, const char* suffix) {
  return target.string() + suffix;
}

// The advisory lock on FILE.lock, held while it lives. A folder or lock file that cannot be
// made leaves problem set.
class JournalLock {
 public:
  JournalLock(const std::filesystem::path& target, bool exclusive) {
    const std::filesystem::path lock_path = Beside(target, ".lock");
    if (exclusive) problem = MakeFolder(target.parent_path());
    if (!problem.empty()) return;
    // A reader makes no lock file: before the first write there is nothing to guard, and a
    // file read for merging is not the journal. A line it finds torn is looked at again
    // under the exclusive lock before anything is set aside.
    const int flags = (exclusive ? O_RDWR | O_CREAT : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    fd_.Reset(::open(lock_path.c_str(), flags, kFileMode));
    if (!fd_.Valid()) {
      if (exclusive) problem = Failed("Sperre", lock_path, errno);
      return;
    }
    struct stat info {};
    if (::fstat(fd_.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
      if (exclusive) problem = NotAFileReason("Sperre", lock_path, info.st_mode);
      fd_.Reset(-1);
      return;
    }
    while (::flock(fd_.Get(), exclusive ? LOCK_EX : LOCK_SH) != 0) {
      if (errno != EINTR) {
        if (exclusive) problem = Failed("Sperre", lock_path, errno);
        return;
      }
    }
  }
  std::string problem;

 private:
  Descriptor fd_;
};

// The lines of a regular file, opened without waiting (a pipe or a device in its place is
// refused, never waited on) and never read beyond kJournalMaxBytes.
JournalLines ReadLines(const std::filesystem::path& path, int extra_flags = 0) {
  JournalLines result;
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | extra_flags));
  if (!fd.Valid()) {
    if (errno == ENOENT) {
      result.missing = true;
    } else {
      result.problem = Failed("Lesen", path, errno);
    }
    return result;
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) {
    result.problem = Failed("Lesen", path, errno);
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.problem = NotAFileReason("Lesen", path, info.st_mode);
    return result;
  }
  if (static_cast<uint64_t>(info.st_size) > kJournalMaxBytes) {
    result.problem = TooLargeReason("Lesen", path);
    return result;
  }
  std::string content;
  content.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      result.problem = Failed("Lesen", path, errno);
      return result;
    }
    if (got == 0) break;
    content.append(buffer, static_cast<size_t>(got));
    // A file that grows while it is read.
    if (content.size() > kJournalMaxBytes) {
      result.problem = TooLargeReason("Lesen", path);
      return result;
    }
  }
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    result.lines.emplace_back(content, start, end - start);
    start = end + 1;
  }
  return result;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += '\n';
  }
  return bytes;
}

std::string AppendBytes(const std::filesystem::path& path, std::string_view bytes, int extra_flags = 0) {
  Descriptor fd(
      ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | extra_flags, kFileMode));
  if (!fd.Valid()) return Failed("Schreiben", path, errno);
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return Failed("Schreiben", path, errno);
  if (!S_ISREG(info.st_mode)) return NotAFileReason("Schreiben", path, info.st_mode);
  // One write: a line end first when a torn line ends the file, then the bytes.
  std::string buffer;
  buffer.reserve(bytes.size() + 1);
  if (info.st_size > 0) {
    char last = '\n';
    if (::pread(fd.Get(), &last, 1, info.st_size - 1) == 1 && last != '\n') buffer.push_back('\n');
  }
  buffer.append(bytes);
  if (!WriteAll(fd.Get(), buffer) || ::fsync(fd.Get()) != 0) {
    const int error_number = errno;
    // No half line stays behind to be read as a torn one.
    if (::ftruncate(fd.Get(), info.st_size) == 0) ::fsync(fd.Get());
    return Failed("Schreiben", path, error_number);
  }
  if (!fd.Close()) return Failed("Schreiben", path, errno);
  if (info.st_size == 0) SyncFolder(path.parent_path());
  return {};
}

// Sets the lines aside into the .defekt file, each once: a line the file holds already (set
// aside before by a change whose rewrite then failed) is not added again.
std::string SetAside(const std::filesystem::path& aside_path, const std::vector<std::string>& aside) {
  if (aside.empty()) return {};
  const JournalLines known = ReadLines(aside_path, O_NOFOLLOW);
  std::set<std::string> held(known.lines.begin(), known.lines.end());
  std::vector<std::string> fresh;
  for (const std::string& line : aside)
    if (held.insert(line).second) fresh.push_back(line);
  if (fresh.empty()) return {};
  return AppendBytes(aside_path, Joined(fresh), O_NOFOLLOW);
}

#ifdef __EMSCRIPTEN__
// In the browser the folder lives in memory, where a write cannot be torn, and goes to the
// browser's storage as a whole afterwards; there a file's rename fails (ENOENT), so the file
// is written in place.
std::string ReplaceFile(const std::filesystem::path& target, const std::string& bytes,
                        const std::vector<std::string>& aside) {
  if (std::string problem = SetAside(Beside(target, ".defekt"), aside); !problem.empty()) return problem;
  Descriptor fd(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode));
  if (!fd.Valid() || !WriteAll(fd.Get(), bytes) || !fd.Close()) return Failed("Schreiben", target, errno);
  return {};
}
#else
// The mode a rewritten journal keeps: the one it has, or 0600 for a new one.
mode_t ModeOf(const std::filesystem::path& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) return kFileMode;
  return info.st_mode & 07777;
}

// Writes the new file beside the target, sets the lines aside, and renames it over the
// target; a failure at any step leaves the journal as it was and nothing set aside twice.
std::string ReplaceFile(const std::filesystem::path& target, const std::string& bytes,
                        const std::vector<std::string>& aside) {
  const std::filesystem::path temporary = Beside(target, ".neu");
  const mode_t mode = ModeOf(target);
  // A new file of our own: one left by a crash goes first, and nothing planted there (a link
  // in a shared folder) is followed or truncated.
  ::unlink(temporary.c_str());
  Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, kFileMode));
  if (!fd.Valid()) return Failed("Schreiben", temporary, errno);
  if (::fchmod(fd.Get(), mode) != 0 || !WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0 || !fd.Close()) {
    const int error_number = errno;
    ::unlink(temporary.c_str());
    return Failed("Schreiben", temporary, error_number);
  }
  if (std::string problem = SetAside(Beside(target, ".defekt"), aside); !problem.empty()) {
    ::unlink(temporary.c_str());
    return problem;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error_number = errno;
    ::unlink(temporary.c_str());
    return Failed("Umbenennen", temporary, error_number);
  }
  SyncFolder(target.parent_path());
  return {};
}
#endif

}  // namespace

std::filesystem::path JournalFile::AsidePath() const { return Beside(JournalTarget(path_), ".defekt"); }

JournalLines JournalFile::Read() const {
  const std::filesystem::path target = JournalTarget(path_);
  const JournalLock lock(target, false);
  return ReadLines(target);
}

std::string JournalFile::Append(std::string_view line) const {
  const std::filesystem::path target = JournalTarget(path_);
  // Asked before the lock, so that nothing is made beside a device.
  if (std::string problem = UnwritableReason(target); !problem.empty()) return problem;
  const JournalLock lock(target, true);
  if (!lock.problem.empty()) return lock.problem;
  std::string bytes(line);
  bytes.push_back('\n');
  std::string problem = AppendBytes(target, bytes);
  if (problem.empty()) JournalFileChanged();
  return problem;
}

std::string JournalFile::Change(const std::function<JournalRewrite(const std::vector<std::string>&)>& change) const {
  const std::filesystem::path target = JournalTarget(path_);
  // Asked before the lock, so that nothing is made beside a device.
  if (std::string problem = UnwritableReason(target); !problem.empty()) return problem;
  const JournalLock lock(target, true);
  if (!lock.problem.empty()) return lock.problem;
  const JournalLines current = ReadLines(target);
  if (!current.problem.empty()) return current.problem;
  const JournalRewrite rewrite = change(current.lines);
  if (!rewrite.refused.empty()) return rewrite.refused;
  std::string problem = ReplaceFile(target, Joined(rewrite.keep), rewrite.aside);
  if (problem.empty()) JournalFileChanged();
  return problem;
}

std::string JournalReason(int error_number) {
  switch (error_number) {
    case ENOSPC: return "kein Platz mehr auf dem Datenträger";
    case EDQUOT: return "das Kontingent auf dem Datenträger ist erschöpft";
    case EROFS: return "der Datenträger ist schreibgeschützt";
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case ENOENT: return "der Ordner fehlt";
    case ENOTDIR: return "ein Teil des Pfades ist kein Ordner";
    case EISDIR: return "der Pfad ist ein Ordner";
    case EIO: return "Ein-/Ausgabefehler";
    case ELOOP: return "an seiner Stelle steht ein symbolischer Verweis";
    case ENXIO: return "niemand liest am anderen Ende";
    case EFBIG: return "die Datei ist zu groß";
    default: return std::strerror(error_number);
  }
}

}  // namespace platform
