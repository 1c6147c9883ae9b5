/*
 * Loads the word dictionary from a stream of typed, possibly nested collections and serves its
 * words by number. RegisterObjects has to run before LoadWordDictionary, because a type that is
 * not registered counts as a get error. LoadObject reads the type and header, then keeps the
 * entries of a string collection or reads past those of the other kinds. The stream and the
 * dictionary are held for the whole run.
 */
#include "deck/word_dictionary.h"

#include <algorithm>
#include <memory>
#include <set>

#include "deck/data_file.h"
#include "deck/data_file_layout.h"
#include "platform/dos/files.h"
#include "platform/dos/termination.h"

std::optional<TWordDictionary> WordDictionary;

namespace {

std::set<uint16_t>& RegisteredTypes() {
  static std::set<uint16_t> types;
  return types;
}

std::unique_ptr<BufferedStream>& TheDictionaryStream() {
  static std::unique_ptr<BufferedStream> stream;
  return stream;
}

// Nested collections are followed only this deep; deeper nesting counts as a get error.
constexpr int kMaxNesting = 8;

void SkipObject(BufferedStream& stream, int depth);

// Reads the counts of a collection and a slot table of its capacity. The table is grown to
// Count when a stream claims more entries than its Limit, so no entry can land outside it.
TWordDictionary ReadCollectionHeader(BufferedStream& stream, uint16_t type) {
  TWordDictionary dictionary;
  dictionary.type = type;
  dictionary.count = stream.ReadInteger();
  dictionary.limit = stream.ReadInteger();
  dictionary.delta = stream.ReadInteger();
  const int capacity = std::clamp<int>(dictionary.limit, 0, kMaxCollectionSize);
  dictionary.slots.resize(static_cast<size_t>(std::max<int>(capacity, dictionary.count)));
  return dictionary;
}

void ReadStringEntries(BufferedStream& stream, TWordDictionary& dictionary) {
  for (int i = 0; i < dictionary.count; ++i) {
    const uint8_t length = stream.ReadByte();
    if (length == 0) continue;  // an empty word is stored as an absent entry
    auto text = std::make_unique<uint8_t[]>(static_cast<size_t>(length) + 1);
    text[0] = length;
    stream.Read(text.get() + 1, length);
    dictionary.slots[static_cast<size_t>(i)] = std::move(text);
  }
  stream.ReadByte();  // duplicates flag: kept by the format, never used
}

// Reads past word-length strings in pieces that fit the scratch buffer: 600 bytes go as 256, 256
// and 88.
void SkipStrEntries(BufferedStream& stream, int count) {
  uint8_t scratch[256];
  for (int i = 0; i < count && !stream.Failed(); ++i) {
    uint16_t length = stream.ReadWord();
    while (length > 0 && !stream.Failed()) {
      const uint16_t take = std::min<uint16_t>(length, sizeof scratch);
      stream.Read(scratch, take);
      length = static_cast<uint16_t>(length - take);
    }
  }
  stream.ReadByte();
}

std::optional<TWordDictionary> LoadObject(BufferedStream& stream, int depth) {
  const uint16_t type = stream.ReadWord();
  if (type == 0) return std::nullopt;
  // The outermost object has depth 0, so depth 8 is still read and depth 9 sets the error.
  if (!RegisteredTypes().contains(type) || depth > kMaxNesting) {
    stream.SetGetError();
    return std::nullopt;
  }
  TWordDictionary dictionary = ReadCollectionHeader(stream, type);
  if (type == kStringCollectionType) {
    ReadStringEntries(stream, dictionary);
  } else if (type == kStrCollectionType) {
    SkipStrEntries(stream, dictionary.count);
  } else {
    // Entries are whole objects with their own type word, so each must be read through to reach
    // the next; their slots stay null.
    for (int i = 0; i < dictionary.count && !stream.Failed(); ++i) SkipObject(stream, depth + 1);
  }
  return dictionary;
}

void SkipObject(BufferedStream& stream, int depth) { LoadObject(stream, depth); }

}  // namespace

// The check uses count, not the number of slots, which follows limit when that is larger: with
// count 60 and limit 100, word 60 is refused although its slot exists.
std::string TWordDictionary::At(int n) const {
  if (n < 0 || n >= count) RunError(kErrorRangeCheck, "word " + std::to_string(n) + " of the dictionary");
  const uint8_t* text = slots[static_cast<size_t>(n)].get();
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void RegisterObjects() { RegisteredTypes().insert({kCollectionType, kStringCollectionType, kStrCollectionType}); }

std::optional<TWordDictionary> LoadCollection(BufferedStream& stream) {
  return OutOfMemoryIsRunError([&] { return LoadObject(stream, 0); }, "loading the word dictionary");
}

void LoadWordDictionary() {
  auto path = platform::FindDataFile(kDataFileName);
  TheDictionaryStream() = std::make_unique<BufferedStream>(path.value_or(""));
  // The open result is checked before anything is read, and only for a file that was found.
  if (path) CheckOpen(TheDictionaryStream()->OpenResult(), TheDictionaryStream()->File(), *path);
  WordDictionary = LoadCollection(*TheDictionaryStream());
}

// Null until LoadWordDictionary has run; the stream stays owned here, so callers must not delete
// it.
BufferedStream* DictionaryStream() { return TheDictionaryStream().get(); }
