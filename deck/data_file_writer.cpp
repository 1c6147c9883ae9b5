/*
 * Builds the data files as byte vectors in memory. The free functions turn words, word tables and
 * pixels into streams and blocks, and WriteEditionMeanings puts its tables behind a stream made by
 * WriteDictionaryStream. DataFileImage starts as a zero-filled buffer of the file's full size; its
 * Put methods copy finished pieces to fixed places, so regions may be filled in any order. Nothing
 * reaches the disk until WriteTo writes the whole buffer at once.
 */
#include "deck/data_file_writer.h"

#include <algorithm>
#include <fstream>

#include "deck/data_file_layout.h"
#include "deck/word_dictionary.h"

namespace {

// Stores the low byte first and drops all bits above the sixteenth, so counts and sizes passed
// here must stay below 65536.
void PutWord(std::vector<uint8_t>& out, unsigned value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

std::vector<uint8_t> WriteDictionaryStream(const std::vector<std::string>& words, int limit, int delta,
                                           bool duplicates) {
  std::vector<uint8_t> out;
  PutWord(out, kStringCollectionType);
  PutWord(out, static_cast<unsigned>(words.size()));
  PutWord(out, static_cast<unsigned>(limit));
  PutWord(out, static_cast<unsigned>(delta));
  for (const std::string& word : words) {
    // The length prefix is a single byte, so a longer word is cut to its first 255 bytes.
    const size_t length = std::min<size_t>(word.size(), 255);
    out.push_back(static_cast<uint8_t>(length));
    for (size_t i = 0; i < length; ++i) out.push_back(static_cast<uint8_t>(word[i]));
  }
  out.push_back(duplicates ? 1 : 0);
  return out;
}

std::vector<uint8_t> WriteEditionMeanings(const std::vector<std::string>& dictionary, const std::vector<int16_t>& start,
                                          const std::vector<int16_t>& tokens) {
  std::vector<uint8_t> out = WriteDictionaryStream(dictionary, static_cast<int>(dictionary.size()));
  PutWord(out, static_cast<unsigned>(start.size()));
  // Entry 0 is not counted though it is written below: five entries give a count of 4, and the
  // reader adds the one back.
  PutWord(out, static_cast<unsigned>(tokens.empty() ? 0 : tokens.size() - 1));
  // Going through uint16_t keeps the bit pattern of a negative value: -1 is stored as FF FF.
  for (const int16_t place : start) PutWord(out, static_cast<uint16_t>(place));
  for (const int16_t token : tokens) PutWord(out, static_cast<uint16_t>(token));
  return out;
}

std::vector<uint8_t> MakeImageBlock(int width, int height, std::span<const uint8_t> pixels) {
  std::vector<uint8_t> block;
  PutWord(block, static_cast<unsigned>(width - 1));
  PutWord(block, static_cast<unsigned>(height - 1));
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // The resize zero-fills the pixel area behind the 4 header bytes, so missing pixels stay 0 while
  // surplus ones are not copied.
  block.resize(4 + count);
  std::copy_n(pixels.begin(), std::min(count, pixels.size()), block.begin() + 4);
  return block;
}

DataFileImage::DataFileImage() : bytes_(kDataFileSize, 0) {}

bool DataFileImage::PutDictionary(std::span<const uint8_t> stream) {
  if (stream.size() > kDictionaryLimitBytes) return false;
  std::copy(stream.begin(), stream.end(), bytes_.begin());
  return true;
}

void DataFileImage::PutPalette(int record, std::span<const uint8_t, 768> palette) {
  // Record 40 lands at byte 30720, directly behind the dictionary's limit. The record number is
  // not checked here; the caller must pass one that lies within the file.
  std::copy(palette.begin(), palette.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(record) * kPaletteRecordSize);
}

bool DataFileImage::PutImage(uint32_t record_size, int record, std::span<const uint8_t> block) {
  const size_t at = static_cast<size_t>(record) * record_size;
  // The whole record must fit in the file, not just the block. A shorter block leaves the rest of
  // its record untouched: a thumbnail takes 4 + 88 * 93 = 8188 of 8190 bytes.
  if (block.size() > record_size || at + record_size > bytes_.size()) return false;
  std::copy(block.begin(), block.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
  return true;
}

bool DataFileImage::WriteTo(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
  return static_cast<bool>(out);
}
