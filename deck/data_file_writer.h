// Writing vestrel.obj: the one writer of each record kind, used by the build's data-file
// builder and by the test fixtures, and read back by the program's readers.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The dictionary stream: type word 51, Count, Limit, Delta, the words as length-prefixed
// strings in the order given (an empty word is stored with length 0), the duplicates flag.
std::vector<uint8_t> WriteDictionaryStream(const std::vector<std::string>& words, int limit, int delta = 16,
                                           bool duplicates = false);

// The English meanings file: the dictionary stream, then the number of texts and of tokens
// (16-bit words), the texts' start places and the tokens counted from 1, entry 0 included
// (signed 16-bit words), as EditionMeaningsFile reads them.
std::vector<uint8_t> WriteEditionMeanings(const std::vector<std::string>& dictionary, const std::vector<int16_t>& start,
                                          const std::vector<int16_t>& tokens);

// An ImageBlock: width-1, height-1, then the rows of pixels.
std::vector<uint8_t> MakeImageBlock(int width, int height, std::span<const uint8_t> pixels);

// The whole file image, gaps zero, exactly the file's size.
class DataFileImage {
 public:
  DataFileImage();
  // Fails (returns false) when the stream would run into the palette region.
  bool PutDictionary(std::span<const uint8_t> stream);
  void PutPalette(int record, std::span<const uint8_t, 768> palette);
  // Fails when the block is larger than a record of that size.
  bool PutImage(uint32_t record_size, int record, std::span<const uint8_t> block);
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  bool WriteTo(const std::string& path) const;

 private:
  std::vector<uint8_t> bytes_;
};
