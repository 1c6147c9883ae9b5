/*
 * Parses stroked font files held in memory and keeps the accepted fonts in a table by number.
 * RegisterBGIfont drives the path: ReadStrokedFont checks the file header and cuts out the font
 * data, ReadFontData checks its tables, and ReadStrokes decodes each character. The first problem
 * stops the reading with a reason in words. A font enters the table only when its whole reading
 * succeeded and its name is known.
 */
#include "platform/graph/stroked_font.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/graph/graph.h"

namespace platform::graph {
namespace {

constexpr uint8_t kEndOfDescription = 26;
constexpr int kDescriptionLimit = 256;
constexpr int kFontDataHeader = 16;  // "+" up to the five zeros before the offset table

// Low byte first: bytes 34 12 give 0x1234. The caller must have checked that at + 1 lies inside
// the span.
int Word(std::span<const uint8_t> bytes, size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

int SignedByte(uint8_t byte) { return byte < 128 ? byte : byte - 256; }

// The top bit is a command flag, so the number is seven bits in two's complement: 0x7F gives -1,
// 0x40 gives -64.
int Signed7(uint8_t byte) {
  const int value = byte & 0x7F;
  return value < 64 ? value : value - 128;
}

FontFileReading Refuse(std::string why) { return {std::nullopt, std::move(why)}; }

// Reads one character's strokes starting at 'at' in the font data, up to its end command.
std::optional<std::string> ReadStrokes(std::span<const uint8_t> data, size_t at, std::vector<Stroke>& strokes) {
  for (;;) {
    // Checked before each two-byte command, so strokes without an end command stop with an error
    // and not beyond the data.
    if (at + 2 > data.size()) return "stroke data runs past the end of the font data";
    const uint8_t first = data[at];
    const uint8_t second = data[at + 1];
    at += 2;
    const bool first_bit = (first & 0x80) != 0;
    const bool second_bit = (second & 0x80) != 0;
    // The two top bits choose the command: both clear ends the character, only the second set is
    // refused, and otherwise the second bit is stored with the stroke.
    if (!first_bit && !second_bit) return std::nullopt;
    if (!first_bit) return "unknown stroke command";
    strokes.push_back({second_bit, Signed7(first), Signed7(second)});
  }
}

std::optional<std::string> ReadFontData(std::span<const uint8_t> data, StrokedFont& font) {
  if (data.size() < kFontDataHeader) return "font data too short";
  if (data[0] != '+') return "font data does not begin with '+'";
  font.char_count = Word(data, 1);
  font.first_char = data[4];
  font.stroke_offset = Word(data, 5);
  font.scan_flag = data[7];
  font.cap_top = SignedByte(data[8]);
  font.baseline = SignedByte(data[9]);
  font.descender = SignedByte(data[10]);
  // Must pass before the loop below, which uses first_char + k as an index: first 32 with count
  // 224 just fits, ending at code 255.
  if (font.char_count < 1 || font.first_char + font.char_count > 256) return "character range outside 0..255";
  // Two offset bytes per character come first, then one width byte each: with 96 characters the
  // widths begin at 208 and the tables end at 304.
  const size_t widths_at = kFontDataHeader + 2 * static_cast<size_t>(font.char_count);
  const size_t tables_end = widths_at + static_cast<size_t>(font.char_count);
  if (static_cast<size_t>(font.stroke_offset) < tables_end) return "stroke data overlaps the character tables";
  if (static_cast<size_t>(font.stroke_offset) > data.size()) return "stroke data outside the font data";
  for (int k = 0; k < font.char_count; ++k) {
    const int code = font.first_char + k;
    // Table offsets count from the start of the stroke data; ReadStrokes checks the sum against
    // the size.
    const size_t at =
        static_cast<size_t>(font.stroke_offset) + Word(data, kFontDataHeader + 2 * static_cast<size_t>(k));
    font.widths[code] = data[widths_at + k];
    if (auto error = ReadStrokes(data, at, font.glyphs[code]))
      return "character " + std::to_string(code) + ": " + *error;
  }
  return std::nullopt;
}

struct FontTable {
  std::map<int, std::unique_ptr<StrokedFont>> fonts;
};

FontTable& Registered() {
  static FontTable table;
  return table;
}

}  // namespace

FontFileReading ReadStrokedFont(std::span<const uint8_t> file) {
  if (file.size() < 4 || file[0] != 'P' || file[1] != 'K' || file[2] != 8 || file[3] != 8) {
    return Refuse("not a stroked font file (signature)");
  }
  size_t end = 4;
  const size_t limit = std::min(file.size(), static_cast<size_t>(kDescriptionLimit));
  while (end < limit && file[end] != kEndOfDescription) ++end;
  if (end >= limit) return Refuse("description not ended within the first 256 bytes");
  StrokedFont font;
  font.description.assign(file.begin() + 4, file.begin() + static_cast<std::ptrdiff_t>(end));
  const size_t fields = end + 1;  // header size, name, data size, four version bytes
  // The fields take 2 + 4 + 2 + 4 = 12 bytes, so this one check covers all the reads down to
  // library_minor.
  if (fields + 12 > file.size()) return Refuse("header cut short");
  font.header_size = Word(file, fields);
  font.name.assign(file.begin() + static_cast<std::ptrdiff_t>(fields + 2),
                   file.begin() + static_cast<std::ptrdiff_t>(fields + 6));
  font.data_size = Word(file, fields + 6);
  font.version_major = file[fields + 8];
  font.version_minor = file[fields + 9];
  font.library_major = file[fields + 10];
  font.library_minor = file[fields + 11];
  if (static_cast<size_t>(font.header_size) < fields + 12) return Refuse("header size smaller than the header");
  if (static_cast<size_t>(font.header_size) + font.data_size > file.size()) return Refuse("font data outside the file");
  const auto data = file.subspan(static_cast<size_t>(font.header_size), static_cast<size_t>(font.data_size));
  if (auto error = ReadFontData(data, font)) return Refuse(*error);
  return {std::move(font), {}};
}

int FontNumberForName(std::string_view name) {
  // The position gives the font number, so the order matters: TRIP is 1, SANS 3 and GOTH 4,
  // matching the constants in graph.h.
  static constexpr std::string_view kNames[] = {"TRIP", "LITT", "SANS", "GOTH", "SCRI",
                                                "SIMP", "TSCR", "LCOM", "EURO", "BOLD"};
  for (size_t i = 0; i < std::size(kNames); ++i) {
    if (kNames[i] == name) return static_cast<int>(i) + 1;
  }
  return -1;
}

// Null for a number not registered. The pointer holds until the same number is registered again,
// which destroys the earlier font; other registrations leave it alone.
const StrokedFont* RegisteredFont(int number) {
  const auto& fonts = Registered().fonts;
  const auto found = fonts.find(number);
  return found == fonts.end() ? nullptr : found->second.get();
}

}  // namespace platform::graph

int RegisterBGIfont(std::span<const uint8_t> font_file) {
  using namespace platform::graph;
  FontFileReading reading = ReadStrokedFont(font_file);
  if (!reading.font) return kInvalidFontFile;
  const int number = FontNumberForName(reading.font->name);
  if (number < 0) return kUnknownFontName;
  Registered().fonts[number] = std::make_unique<StrokedFont>(std::move(*reading.font));
  return number;
}
