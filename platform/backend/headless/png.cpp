/*
 * Builds a palette PNG completely in memory and then puts it on the disk in one step.
 * WritePalettePng assembles the signature and the chunks in the order the format demands, with
 * Chunk adding length and checksum to each. WriteWhole then writes the bytes to a neighbouring
 * .part file and renames it over the target, so a failure leaves an earlier picture as it was.
 */
#include "platform/backend/headless/png.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/host/present_pacing.h"

namespace platform {
namespace {

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void Chunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  const size_t type_at = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  // The checksum covers the type and the data but not the length before them, hence the start at
  // type_at.
  const uLong crc = crc32(0L, out.data() + type_at, static_cast<uInt>(out.size() - type_at));
  PutBig32(out, static_cast<uint32_t>(crc));
}

// 0, or the errno of what failed.
int WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t at = 0;
  while (at < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + at, bytes.size() - at);
    // A signal that interrupts the write is no failure; the same remaining bytes are tried again.
    if (written < 0 && errno == EINTR) continue;
    // A write that takes no bytes is reported as a full disk, since repeating it could loop for
    // ever.
    if (written <= 0) return written < 0 ? errno : ENOSPC;
    at += static_cast<size_t>(written);
  }
  // The bytes must reach the disk before the caller renames the file, or a crash could leave the
  // final name on incomplete contents.
  return ::fsync(fd) == 0 ? 0 : errno;
}

int WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string part = path + ".part";
  // A file of our own, made afresh: whatever stands under the name (a pipe, which would hold
  // the open, or a link) goes first and is never followed.
  ::unlink(part.c_str());
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes);
  // An error from close counts too, but the first failure is the one reported.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(part.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(part.c_str());
  return error;
}

}  // namespace

bool WritePalettePng(const std::string& path, std::span<const uint8_t> pixels, int width, int height,
                     std::span<const uint8_t, 768> registers, std::string* why) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBig32(header, static_cast<uint32_t>(width));
  PutBig32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, palette, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  std::vector<uint8_t> palette(768);
  for (size_t i = 0; i < 768; ++i) palette[i] = ScaleRegister(registers[i]);
  Chunk(png, "PLTE", palette);
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(width + 1) * height);
  for (int y = 0; y < height; ++y) {
    // Each row starts with its filter byte, 0 for none, so a 640x480 picture gives 641 * 480 =
    // 307680 bytes to compress.
    raw.push_back(0);
    const auto row = pixels.subspan(static_cast<size_t>(y) * width, static_cast<size_t>(width));
    raw.insert(raw.end(), row.begin(), row.end());
  }
  // packed_size goes into compress2 as the room available and comes out as the length used; the
  // resize below cuts off the unused tail.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
    if (why != nullptr) *why = "the picture could not be compressed";
    return false;
  }
  packed.resize(packed_size);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", {});
  const int error = WriteWhole(path, png);
  if (error != 0 && why != nullptr) *why = std::strerror(error);
  return error == 0;
}

}  // namespace platform
