// Files as the program uses them: opened for reading only, positioned and read in whole
// requests. Each operation returns an I/O result, which the callers test after every step: 0
// for success, DOS's number where DOS has one (below), else the system's error number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace platform {

constexpr int kIoFileNotFound = 2;
constexpr int kIoPathNotFound = 3;
constexpr int kIoTooManyOpenFiles = 4;
constexpr int kIoAccessDenied = 5;
constexpr int kIoReadPastEnd = 100;

// Where a data file of this name is: the current folder, then beside the program's own
// executable, then ../share/games/vestrel from there (an installed program). nullopt when
// nothing of that name is in any of them.
std::optional<std::string> FindDataFile(std::string_view name);

// The kinds of thing a name may stand for that an open allows, or'd together.
enum FileKind : unsigned {
  kRegularFile = 1,
  kPipe = 2,
  kCharacterDevice = 4,
};

// What an open without waiting found.
struct CheckedOpen {
  int fd = -1;           // open, and blocking again, when it is of an allowed kind; -1 otherwise
  int error = 0;         // the system's reason when the open itself failed
  std::string not_kind;  // why it is not of the allowed kinds ("it is a pipe, not a file")

  // The words for why there is no descriptor; empty when there is one.
  std::string Reason() const;
};

// Opens the path with the flags (O_CLOEXEC is added) without waiting, since a pipe without a
// writer or reader, or a device, would block an ordinary open, and checks that it is of one
// of the allowed kinds before anything is read or written.
CheckedOpen OpenWithoutWaiting(const std::string& path, int flags, mode_t mode, unsigned allowed_kinds);

class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ~ReadOnlyFile();

  // Fails with kIoFileNotFound, kIoPathNotFound, kIoTooManyOpenFiles or kIoAccessDenied (no
  // read permission, for one, or something that is not a file: a folder, a pipe, a device)
  // where the system's reason has a DOS number.
  int Open(const std::string& path);
  int Seek(uint64_t offset);
  // Reads exactly size bytes; kIoReadPastEnd when fewer were there.
  int ReadExactly(void* buffer, size_t size);
  // Reads up to size bytes; returns how many, or -1 on an error.
  long ReadSome(void* buffer, size_t size);
  int Close();
  // The words for why the last Open failed ("Permission denied", "it is a folder, not a
  // file"); empty after one that succeeded.
  std::string ErrorText() const;
  // Whether the last Open failed because the name is something other than a file.
  bool NotAFile() const { return !not_a_file_.empty(); }

 private:
  int fd_ = -1;
  int system_error_ = 0;
  std::string not_a_file_;
};

}  // namespace platform
