// Files as the program uses them: opened for reading only, positioned and read in whole
// requests. Each operation returns an I/O result, 0 for success or the system's error number,
// which the callers test after every step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

constexpr int kIoFileNotFound = 2;
constexpr int kIoReadPastEnd = 100;

// Where a data file of this name is: the current folder, then beside the program's own
// executable, then ../share/games/vestrel from there (an installed program). nullopt when absent.
std::optional<std::string> FindDataFile(std::string_view name);

class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ~ReadOnlyFile();

  int Open(const std::string& path);
  int Seek(uint64_t offset);
  // Reads exactly size bytes; kIoReadPastEnd when fewer were there.
  int ReadExactly(void* buffer, size_t size);
  // Reads up to size bytes; returns how many, or -1 on an error.
  long ReadSome(void* buffer, size_t size);
  int Close();
  bool IsOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform
