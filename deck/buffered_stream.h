// A read-only buffered stream over a file: refills its 1024-byte buffer whenever it is used
// up. A failed open or a failed or short read puts it into its error state; from then on
// every read delivers zeros, and so does the failing read itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/dos/files.h"

class BufferedStream {
 public:
  static constexpr size_t kBufferSize = 1024;

  // path empty: the file was not found; the stream starts in its error state.
  explicit BufferedStream(const std::string& path);

  void Read(void* destination, size_t size);
  uint8_t ReadByte();
  uint16_t ReadWord();
  int16_t ReadInteger();
  bool Failed() const { return failed_; }
  // The I/O result of opening the file: 0, or why it could not be opened.
  int OpenResult() const { return open_result_; }
  const platform::ReadOnlyFile& File() const { return file_; }
  // A get error: the stream met an object type nobody registered.
  void SetGetError() { failed_ = true; }
  // How many read requests went to the file, for checking the buffering.
  int FileReads() const { return file_reads_; }

 private:
  platform::ReadOnlyFile file_;
  std::array<uint8_t, kBufferSize> buffer_{};
  size_t position_ = 0;
  size_t filled_ = 0;
  bool failed_ = false;
  int open_result_ = 0;
  int file_reads_ = 0;
};
