/*
 * Finds data files and reads them through a descriptor that is checked before use.
 * ReadOnlyFile::Open goes through OpenWithoutWaiting, which refuses anything but the allowed
 * kinds, and then turns the outcome into a DOS number or leaves the system's. The later calls work
 * on the descriptor that Open stored and report failure while there is none. The object owns that
 * descriptor until Close, the next Open or its destructor.
 */
#include "platform/dos/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

// Follows the /proc link to the running program; an empty path means the link could not be read,
// and FindDataFile then looks no further than the current folder.
std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

// DOS's number for the reasons an open fails that DOS knows; the system's number for the rest.
int OpenResult(int system_error) {
  switch (system_error) {
    case ENOENT: return kIoFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return kIoPathNotFound;
    case EMFILE:
    case ENFILE: return kIoTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR: return kIoAccessDenied;
    default: return system_error;
  }
}

}  // namespace

std::optional<std::string> FindDataFile(std::string_view name) {
  // Whatever is there under the name counts, also what is not a file: opening it then says
  // why it cannot be read, rather than the file being missing.
  std::error_code error;
  const std::filesystem::path file(name);
  if (std::filesystem::exists(file, error)) return file.string();
  const std::filesystem::path folder = ExecutableFolder();
  if (folder.empty()) return std::nullopt;
  for (const auto& candidate : {folder / file, folder / ".." / "share" / "games" / "vestrel" / file}) {
    if (std::filesystem::exists(candidate, error)) return candidate.string();
  }
  return std::nullopt;
}

std::string CheckedOpen::Reason() const {
  // Comes first because a pipe without a reader or a socket sets both fields, and the kind says
  // more than the system's words.
  if (!not_kind.empty()) return not_kind;
  return error != 0 ? std::strerror(error) : "";
}

CheckedOpen OpenWithoutWaiting(const std::string& path, int flags, mode_t mode, unsigned allowed_kinds) {
  CheckedOpen opened;
  // O_NONBLOCK keeps this call from hanging on a pipe whose other end is not open.
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) {
    opened.error = errno;
    // A pipe that nobody reads and a socket cannot be opened for writing; the system says
    // only "No such device or address".
    struct stat info {};
    if (opened.error == ENXIO && ::stat(path.c_str(), &info) == 0) {
      if (S_ISFIFO(info.st_mode)) opened.not_kind = "it is a pipe that nobody reads";
      if (S_ISSOCK(info.st_mode)) opened.not_kind = "it is a socket";
    }
    return opened;
  }
  struct stat info {};
  // Asks about the open descriptor rather than the path, so the answer holds for the very thing
  // that will be read or written, even if the name is replaced meanwhile.
  if (::fstat(fd, &info) != 0) {
    // Saved before the close, which may overwrite errno.
    opened.error = errno;
    ::close(fd);
    return opened;
  }
  const bool allowed = (S_ISREG(info.st_mode) && (allowed_kinds & kRegularFile) != 0) ||
                       (S_ISFIFO(info.st_mode) && (allowed_kinds & kPipe) != 0) ||
                       (S_ISCHR(info.st_mode) && (allowed_kinds & kCharacterDevice) != 0);
  if (!allowed) {
    opened.not_kind = S_ISREG(info.st_mode)    ? "it is a file"
                      : S_ISDIR(info.st_mode)  ? "it is a folder"
                      : S_ISFIFO(info.st_mode) ? "it is a pipe"
                      : S_ISSOCK(info.st_mode) ? "it is a socket"
                                               : "it is a device";
    if ((allowed_kinds & kRegularFile) != 0 && !S_ISREG(info.st_mode)) opened.not_kind += ", not a file";
    ::close(fd);
    return opened;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Set only here, after every check, so each earlier return leaves -1; from here the caller must
  // close it.
  opened.fd = fd;
  return opened;
}

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) ::close(fd_);
}

int ReadOnlyFile::Open(const std::string& path) {
  if (fd_ >= 0) Close();
  const CheckedOpen opened = OpenWithoutWaiting(path, O_RDONLY, 0, kRegularFile);
  fd_ = opened.fd;
  system_error_ = opened.error;
  not_a_file_ = opened.not_kind;
  // A thing that opened but was of the wrong kind has error 0, which OpenResult would pass on as
  // success.
  if (!not_a_file_.empty()) return kIoAccessDenied;
  return fd_ >= 0 ? 0 : OpenResult(system_error_);
}

std::string ReadOnlyFile::ErrorText() const {
  if (!not_a_file_.empty()) return not_a_file_;
  return system_error_ != 0 ? std::strerror(system_error_) : "";
}

int ReadOnlyFile::Seek(uint64_t offset) {
  if (fd_ < 0) return EBADF;
  return ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) >= 0 ? 0 : errno;
}

long ReadOnlyFile::ReadSome(void* buffer, size_t size) {
  if (fd_ < 0) return -1;
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    // A signal that interrupts the read before any data arrives is no failure, so the read is
    // tried again.
    if (got < 0 && errno == EINTR) continue;
    return static_cast<long>(got);
  }
}

int ReadOnlyFile::ReadExactly(void* buffer, size_t size) {
  auto* out = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < size) {
    // One read may deliver less than asked: if 300 of 512 bytes come, the next round asks for 212
    // at offset 300.
    const long got = ReadSome(out + done, size - done);
    // Without an open file ReadSome returns -1 and leaves errno alone; EIO keeps a zero there from
    // passing as success.
    if (got < 0) return errno != 0 ? errno : EIO;
    // The bytes that came before the end stay in the buffer.
    if (got == 0) return kIoReadPastEnd;
    done += static_cast<size_t>(got);
  }
  return 0;
}

int ReadOnlyFile::Close() {
  if (fd_ < 0) return 0;
  const int result = ::close(fd_);
  // Cleared even when close fails, so the destructor cannot close a number that may by then belong
  // to another file.
  fd_ = -1;
  return result == 0 ? 0 : errno;
}

}  // namespace platform
