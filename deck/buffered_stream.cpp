/*
 * Hands out a file's bytes through one buffer and latches the first failure: the byte, word and
 * integer readers go through Read, so one look at Failed after a run of reads covers the whole
 * run.
 */
#include "deck/buffered_stream.h"

#include <algorithm>
#include <cstring>

BufferedStream::BufferedStream(const std::string& path) {
  if (!path.empty()) open_result_ = file_.Open(path);
  failed_ = path.empty() || open_result_ != 0;
}

void BufferedStream::Read(void* destination, size_t size) {
  auto* out = static_cast<uint8_t*>(destination);
  size_t done = 0;
  while (!failed_ && done < size) {
    if (position_ == filled_) {
      ++file_reads_;
      const long got = file_.ReadSome(buffer_.data(), buffer_.size());
      if (got <= 0) {
        failed_ = true;
        break;
      }
      filled_ = static_cast<size_t>(got);
      position_ = 0;
    }
    const size_t take = std::min(size - done, filled_ - position_);
    std::memcpy(out + done, buffer_.data() + position_, take);
    position_ += take;
    done += take;
  }
  // Also wipes bytes this call had already copied, so the caller gets the whole value or zeros.
  if (failed_) std::memset(out, 0, size);
}

uint8_t BufferedStream::ReadByte() {
  uint8_t value = 0;
  Read(&value, 1);
  return value;
}

uint16_t BufferedStream::ReadWord() {
  uint8_t bytes[2];
  Read(bytes, 2);
  // Low byte first: 34h 12h gives 1234h.
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

int16_t BufferedStream::ReadInteger() { return static_cast<int16_t>(ReadWord()); }
