// Screen images in the ImageBlock format: width-1 and height-1 as little-endian words, then
// one byte per pixel, rows top to bottom. The size rule pads the width to a multiple of 8.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"
#include "platform/graph/screen.h"

namespace {

uint16_t ReadWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void WriteWord(uint8_t* p, unsigned value) {
  p[0] = static_cast<uint8_t>(value & 0xFF);
  p[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

unsigned ImageSize(int x1, int y1, int x2, int y2) {
  const long long w = (x2 >= x1 ? x2 - x1 : x1 - x2) + 1LL;
  const long long h = (y2 >= y1 ? y2 - y1 : y1 - y2) + 1LL;
  const long long size = ImageBlockBytes(w, h);
  return size > 65535 ? 0U : static_cast<unsigned>(size);
}

void GetImage(int x1, int y1, int x2, int y2, void* buffer) {
  platform::graph::RequireOpen();
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  auto* out = static_cast<uint8_t*>(buffer);
  const int w = x2 - x1 + 1;
  const int h = y2 - y1 + 1;
  WriteWord(out, static_cast<unsigned>(w - 1));
  WriteWord(out + 2, static_cast<unsigned>(h - 1));
  const auto& pixels = platform::TheScreen().pixels;
  uint8_t* p = out + 4;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const bool inside = x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight;
      *p++ = inside ? pixels[static_cast<size_t>(y) * kScreenWidth + x] : 0;
    }
  }
}

namespace {

// Copies the rows of a block of w x h pixels at in, at most row_limit of them.
void DrawBlock(int x, int y, const uint8_t* in, size_t row_limit) {
  const int w = ReadWord(in) + 1;
  const int h = ReadWord(in + 2) + 1;
  if (x < 0 || y < 0 || x + w > kScreenWidth) return;
  platform::Screen& screen = platform::TheScreen();
  const size_t rows =
      std::min({static_cast<size_t>(h), static_cast<size_t>(std::max(0, kScreenHeight - y)), row_limit});
  for (size_t row = 0; row < rows; ++row) {
    std::memcpy(&screen.pixels[(static_cast<size_t>(y) + row) * kScreenWidth + static_cast<size_t>(x)],
                in + 4 + row * static_cast<size_t>(w), static_cast<size_t>(w));
  }
  ++screen.generation;
}

}  // namespace

void PutImage(int x, int y, const void* buffer, int /*mode*/) {
  // Only copy mode is used: every pixel of the block, colour 0 included.
  platform::graph::RequireOpen();
  DrawBlock(x, y, static_cast<const uint8_t*>(buffer), SIZE_MAX);
}

void PutImage(int x, int y, std::span<const uint8_t> block, int /*mode*/) {
  platform::graph::RequireOpen();
  if (block.size() < 4) return;
  const size_t w = static_cast<size_t>(ReadWord(block.data())) + 1;
  DrawBlock(x, y, block.data(), (block.size() - 4) / w);
}
