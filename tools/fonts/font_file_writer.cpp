/*
 * Packs glyphs into a stroked font file: a 128-byte header padded with zeros, then the font data
 * with its fixed fields, offset table, width table and strokes. The strokes are encoded first,
 * since the offset table in front of them needs their positions. The header comes last because it
 * states the size of the finished data. The writer returns at the first value that does not fit,
 * with the reason as its result.
 */
#include "tools/fonts/font_file_writer.h"

#include <map>
#include <string>

namespace fonts {
namespace {

constexpr int kHeaderSize = 128;
constexpr int kFirstChar = 1;
constexpr int kCharCount = 255;
constexpr int kFontDataHeader = 16;
constexpr int kStrokeOffset = kFontDataHeader + 3 * kCharCount;  // 781
constexpr uint8_t kEndOfDescription = 26;

void PutWord(std::vector<uint8_t>& out, int value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// The range of a signed 7-bit number. PutStroke masks with 0x7F, so without this check 64 would be
// stored as -64.
bool Fits7(int v) { return v >= -64 && v <= 63; }

// The top bit of the first byte is set on every stroke, so no stroke can look like the two zero
// bytes that end a glyph. The top bit of the second is the pen: drawing to (-1, 9) gives FF 89,
// moving there FF 09.
void PutStroke(std::vector<uint8_t>& out, bool draw, const GridPoint& p) {
  out.push_back(static_cast<uint8_t>(0x80 | (p.x & 0x7F)));
  out.push_back(static_cast<uint8_t>((draw ? 0x80 : 0) | (p.y & 0x7F)));
}

std::string EncodeGlyph(const FontGlyph& glyph, std::vector<uint8_t>& out) {
  for (const auto& path : glyph.strokes) {
    for (size_t i = 0; i < path.size(); ++i) {
      if (!Fits7(path[i].x) || !Fits7(path[i].y)) return "coordinate outside -64..63";
      PutStroke(out, i > 0, path[i]);
    }
    if (path.size() == 1) PutStroke(out, true, path[0]);  // a dot: draw to where the pen is
  }
  out.push_back(0);
  out.push_back(0);
  return {};
}

}  // namespace

std::string WriteFontFile(const FontFileContents& contents, std::vector<uint8_t>& file) {
  if (contents.name.size() != 4) return "font name must have four letters";
  // Characters with the same strokes share them.
  std::vector<uint8_t> strokes;
  // Keyed by the bytes as a string: GCC 12 at -O3 misreads the ordering of byte vectors
  // (a false -Wstringop-overread).
  std::map<std::string, int> shared;
  std::array<int, 256> offsets{};
  for (int code = kFirstChar; code < kFirstChar + kCharCount; ++code) {
    const FontGlyph& glyph = contents.glyphs[code];
    if (glyph.width < 0 || glyph.width > 255) return "width outside 0..255 for character " + std::to_string(code);
    std::vector<uint8_t> encoded;
    if (auto error = EncodeGlyph(glyph, encoded); !error.empty())
      return error + " in character " + std::to_string(code);
    // The offset is the size of strokes before the glyph is appended, so it points at its first
    // byte. Widths are not part of the key: glyphs that share strokes keep their own widths.
    auto [it, inserted] = shared.emplace(std::string(encoded.begin(), encoded.end()), static_cast<int>(strokes.size()));
    if (inserted) strokes.insert(strokes.end(), encoded.begin(), encoded.end());
    offsets[code] = it->second;
  }
  std::vector<uint8_t> data;
  data.push_back('+');
  PutWord(data, kCharCount);
  data.push_back(0);
  data.push_back(kFirstChar);
  PutWord(data, kStrokeOffset);
  data.push_back(0);  // scan flag
  data.push_back(static_cast<uint8_t>(contents.cap_top));
  data.push_back(static_cast<uint8_t>(contents.baseline));
  data.push_back(static_cast<uint8_t>(contents.descender));
  data.insert(data.end(), 5, 0);
  for (int code = kFirstChar; code < kFirstChar + kCharCount; ++code) PutWord(data, offsets[code]);
  for (int code = kFirstChar; code < kFirstChar + kCharCount; ++code)
    data.push_back(static_cast<uint8_t>(contents.glyphs[code].width));
  data.insert(data.end(), strokes.begin(), strokes.end());
  // PutWord keeps just the low 16 bits, so this limit also guards the offsets and the size written
  // into the header.
  if (data.size() > 0xFFFF) return "font data larger than 65535 bytes";

  file.assign({'P', 'K', 8, 8});
  file.insert(file.end(), contents.description.begin(), contents.description.end());
  file.push_back(kEndOfDescription);
  PutWord(file, kHeaderSize);
  file.insert(file.end(), contents.name.begin(), contents.name.end());
  PutWord(file, static_cast<int>(data.size()));
  file.insert(file.end(), {1, 0, 1, 0});  // font version 1.0, lowest library version 1.0
  // Must come before the resize, which would cut a longer header silently. The other fields take
  // 17 bytes, leaving 111 for the description.
  if (file.size() > kHeaderSize) return "description too long for the header";
  file.resize(kHeaderSize, 0);
  file.insert(file.end(), data.begin(), data.end());
  return {};
}

}  // namespace fonts
