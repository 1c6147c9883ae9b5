// The words from which the meaning texts are built, numbered from 0 in the order in which the
// data file stores them. Loaded once at start and kept for the whole run.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deck/buffered_stream.h"

// Stream type numbers of the three collection kinds the stream reader knows.
constexpr uint16_t kCollectionType = 50;
constexpr uint16_t kStringCollectionType = 51;
constexpr uint16_t kStrCollectionType = 69;
constexpr int kMaxCollectionSize = 16380;

struct TWordDictionary {
  uint16_t type = 0;  // the stream type it was loaded from
  int16_t count = 0;
  int16_t limit = 0;
  int16_t delta = 0;
  // One slot per entry: a length byte and the characters, or null for an absent word.
  std::vector<std::unique_ptr<uint8_t[]>> slots;

  // Word n as a string; an absent word is empty. A number outside 0..count-1 ends the program
  // with run-time error 213.
  std::string At(int n) const;
  bool Present(int n) const { return n >= 0 && n < count && slots[static_cast<size_t>(n)] != nullptr; }
  // Usable as the program's dictionary: a sorted string collection held as read.
  bool Usable() const { return type == kStringCollectionType && count <= limit && limit <= kMaxCollectionSize; }
};

// The dictionary loaded at start; empty when the data file held none.
extern std::optional<TWordDictionary> WordDictionary;

// Makes the collection types 50, 51 and 69 known to the stream reader.
void RegisterObjects();
// Reads the first object of stream; a dictionary when it is a collection of a registered type
// (types 50 and 69 load but hold no words), nothing for type 0 or an unregistered type.
std::optional<TWordDictionary> LoadCollection(BufferedStream& stream);
// Reads the dictionary stream at the start of vestrel.obj into WordDictionary. A file that is
// there but cannot be opened ends the program with the run-time error of the open (5 without
// read permission); other failures are not reported: a missing file gives no dictionary.
void LoadWordDictionary();
// The stream LoadWordDictionary read through; it stays open until the program ends.
BufferedStream* DictionaryStream();
