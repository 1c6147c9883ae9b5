/*
 * Builds dictionary streams in memory, loads them through the same file route the program uses and
 * checks what arrives. LoadFrom writes the bytes to disk, registers the object types, loads the
 * global WordDictionary and moves the result out to the test. Registration comes before loading in
 * each of these paths. Loading and usability are separate questions here: some faulty streams
 * still give a dictionary, and Usable() is what turns it down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "deck/data_file_writer.h"
#include "deck/word_dictionary.h"
#include "platform/dos/termination.h"
#include "tests/test_support.h"

namespace {

using testing_support::TemporaryFolder;
using testing_support::WriteFile;

// Stores each word low byte first, so 69 becomes 0x45, 0x00.
std::vector<uint8_t> Words(std::initializer_list<uint16_t> words) {
  std::vector<uint8_t> bytes;
  for (uint16_t w : words) {
    bytes.push_back(static_cast<uint8_t>(w & 0xFF));
    bytes.push_back(static_cast<uint8_t>(w >> 8));
  }
  return bytes;
}

// Moving out of the optional leaves the global engaged with a moved-from value, so a test must
// load again before it looks at WordDictionary itself.
std::optional<TWordDictionary> LoadFrom(const std::vector<uint8_t>& bytes) {
  TemporaryFolder folder;
  WriteFile("vestrel.obj", bytes);
  RegisterObjects();
  LoadWordDictionary();
  return std::move(WordDictionary);
}

// Walks count rather than the slots, so spare slots up to limit do not show. The marker keeps an
// absent word apart from a present but empty one.
std::vector<std::string> Contents(const TWordDictionary& d) {
  std::vector<std::string> words;
  for (int i = 0; i < d.count; ++i) words.push_back(d.Present(i) ? d.At(i) : "<absent>");
  return words;
}

TEST(DictionaryStream, WriterAndReaderAgree) {
  const std::vector<std::string> words = {"Zukunft", "Anfang,", "", "\x84rger", "Mut."};
  auto d = LoadFrom(WriteDictionaryStream(words, 7, 3, true));
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->type, kStringCollectionType);
  EXPECT_EQ(d->count, 5);
  EXPECT_EQ(d->limit, 7);
  EXPECT_EQ(d->delta, 3);
  // Slots are made for the limit of 7, two more than the five words fill.
  EXPECT_EQ(d->slots.size(), 7U);
  // Stored order counts, not the alphabet; the empty word is absent and shifts nothing.
  EXPECT_EQ(Contents(*d), (std::vector<std::string>{"Zukunft", "Anfang,", "<absent>", "\x84rger", "Mut."}));
  EXPECT_TRUE(d->Usable());
}

// Where loaded is false the loop goes on to the next row, so words and usable are compared only
// for streams that gave a dictionary.
TEST(DictionaryStream, TableOfStreams) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool loaded;
    std::vector<std::string> words;
    bool usable;
  };
  std::vector<uint8_t> truncated = WriteDictionaryStream({"eins", "zwei", "drei"}, 3);
  // Eight header bytes, five for the length and text of "eins", then three for the length of
  // "zwei" and its first two letters.
  truncated.resize(8 + 5 + 3);  // ends inside "zwei": its text loads as zeros, "drei" as absent
  std::vector<uint8_t> over_limit = WriteDictionaryStream({"a", "b", "c"}, 2);
  std::vector<uint8_t> huge_limit = WriteDictionaryStream({"a"}, 20000);
  std::vector<uint8_t> type69 = Words({69, 1, 1, 0, 3});
  type69.insert(type69.end(), {'a', 'b', 'c', 0});
  const Case cases[] = {
      {"count zero", WriteDictionaryStream({}, 0), true, {}, true},
      {"type zero", Words({0, 0, 0}), false, {}, false},
      {"unregistered type", Words({52, 1, 1, 0}), false, {}, false},
      {"collection of objects", Words({50, 1, 1, 0, 0}), true, {"<absent>"}, false},
      {"zero-terminated strings", type69, true, {"<absent>"}, false},
      {"truncated inside a word", truncated, true, {"eins", std::string(4, '\0'), "<absent>"}, true},
      {"count above limit", over_limit, true, {"a", "b", "c"}, false},
      {"limit above 16380", huge_limit, true, {"a"}, false},
      {"empty file", {}, false, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = LoadFrom(c.bytes);
    ASSERT_EQ(d.has_value(), c.loaded);
    if (!d) continue;
    EXPECT_EQ(Contents(*d), c.words);
    EXPECT_EQ(d->Usable(), c.usable);
  }
}

// A missing file still leaves a stream object behind, in the failed state, so the cause can be
// asked for after loading.
TEST(DictionaryStream, MissingFileGivesNoDictionary) {
  TemporaryFolder folder;
  RegisterObjects();
  LoadWordDictionary();
  EXPECT_FALSE(WordDictionary.has_value());
  ASSERT_NE(DictionaryStream(), nullptr);
  EXPECT_TRUE(DictionaryStream()->Failed());
}

// Two blocks of 1024 bytes hold 2048, too few for 3009, so a third read is needed; it meets the
// end of the file and no fourth follows.
TEST(DictionaryStream, ReadThroughTheBufferInWholeKilobytes) {
  std::vector<std::string> words(600, "Wort");  // 3009 bytes of stream
  TemporaryFolder folder;
  WriteFile("vestrel.obj", WriteDictionaryStream(words, 600));
  RegisterObjects();
  LoadWordDictionary();
  ASSERT_TRUE(WordDictionary.has_value());
  EXPECT_EQ(WordDictionary->count, 600);
  EXPECT_EQ(DictionaryStream()->FileReads(), 3);
}

// Valid indexes run from 0 to count - 1. With one word, 1 is the first index too high and -1 the
// first too low; with no words even 0 is refused.
TEST(WordLookUp, OutsideTheDictionaryIsRunTimeError213) {
  auto d = LoadFrom(WriteDictionaryStream({"ja"}, 1));
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->At(0), "ja");
  for (int n : {-1, 1, 3310}) {
    try {
      d->At(n);
      FAIL() << n;
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.ExitCode(), kErrorRangeCheck);
    }
  }
  auto empty = LoadFrom(WriteDictionaryStream({}, 0));
  EXPECT_THROW(empty->At(0), ProgramEnd);
}

}  // namespace
