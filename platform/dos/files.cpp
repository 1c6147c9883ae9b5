#include "platform/dos/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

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

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) ::close(fd_);
}

int ReadOnlyFile::Open(const std::string& path) {
  if (fd_ >= 0) Close();
  not_a_file_.clear();
  // Without waiting: a pipe would block an ordinary open until something writes to it.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  system_error_ = fd_ >= 0 ? 0 : errno;
  if (fd_ < 0) return OpenResult(system_error_);
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    not_a_file_ = S_ISDIR(info.st_mode)    ? "it is a folder, not a file"
                  : S_ISFIFO(info.st_mode) ? "it is a pipe, not a file"
                  : S_ISSOCK(info.st_mode) ? "it is a socket, not a file"
                                           : "it is a device, not a file";
    ::close(fd_);
    fd_ = -1;
    return kIoAccessDenied;
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  return 0;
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
    if (got < 0 && errno == EINTR) continue;
    return static_cast<long>(got);
  }
}

int ReadOnlyFile::ReadExactly(void* buffer, size_t size) {
  auto* out = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < size) {
    const long got = ReadSome(out + done, size - done);
    if (got < 0) return errno != 0 ? errno : EIO;
    if (got == 0) return kIoReadPastEnd;
    done += static_cast<size_t>(got);
  }
  return 0;
}

int ReadOnlyFile::Close() {
  if (fd_ < 0) return 0;
  const int result = ::close(fd_);
  fd_ = -1;
  return result == 0 ? 0 : errno;
}

}  // namespace platform
