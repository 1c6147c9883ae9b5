/*
 * Reads an edition's meanings from their own file, checks them and puts them in use.
 * ReadEditionMeanings parses and checks without touching shared state; UseEditionMeanings chooses
 * between the built-in tables and the file, and keeps the result in statics. EditionScreenStrips
 * later goes back to the same file, at the place where the meanings end. UseEditionMeanings
 * therefore has to run first; until it has found a file with screens, the strips come back empty.
 */
#include "deck/edition_meanings.h"

#include <filesystem>
#include <memory>

#include "deck/buffered_stream.h"
#include "deck/data_file_layout.h"
#include "deck/meaning_tables.h"
#include "deck/meaning_text.h"
#include "platform/dos/termination.h"
#include "texts/edition.h"

namespace {

// Stops at the first failed read, so a count larger than the file can serve gives a short vector;
// the caller has to test the stream afterwards.
std::vector<int16_t> ReadIntegers(BufferedStream& stream, size_t count) {
  std::vector<int16_t> values;
  values.reserve(count);
  for (size_t i = 0; i < count && !stream.Failed(); ++i) values.push_back(stream.ReadInteger());
  return values;
}

// Every text starts after the one before it and runs to a text end; every token between is a
// word of the dictionary or a line end.
bool Consistent(const TEditionMeanings& meanings) {
  const auto& tokens = meanings.tokens;
  if (meanings.start.size() != static_cast<size_t>(kMeaningTexts) || tokens.size() < 2) return false;
  if (tokens.back() != kTextEnd) return false;
  for (size_t i = 1; i < tokens.size(); ++i) {
    // kTextEnd is the lowest value allowed, and a word's number must lie below the dictionary's
    // count. Negative values are markers and skip the lookup on the next line.
    if (tokens[i] < kTextEnd || tokens[i] >= meanings.dictionary.count) return false;
    if (tokens[i] >= 0 && !meanings.dictionary.Present(tokens[i])) return false;
  }
  // Walks the texts in order, each start being the place after the previous text end. If the first
  // text fills tokens 1 to 3 and its end mark is token 4, the second must start at 5.
  int expected = 1;
  for (const int16_t place : meanings.start) {
    if (place != expected) return false;
    size_t end = static_cast<size_t>(place);
    while (end < tokens.size() && tokens[end] != kTextEnd) ++end;
    if (end >= tokens.size()) return false;
    expected = static_cast<int>(end) + 1;
  }
  // After the last text the expected place must be one past the final token, so no tokens are left
  // over that belong to no text.
  return expected == static_cast<int>(tokens.size());
}

TEditionMeanings& InUse() {
  static TEditionMeanings meanings;
  return meanings;
}

// The file of the edition in use, when it has screens of its own.
std::optional<std::string>& ScreensFile() {
  static std::optional<std::string> path;
  return path;
}

// The bytes the dictionary stream and the tables take, as the writer lays them out.
uint64_t MeaningsBytes(const TEditionMeanings& meanings) {
  uint64_t bytes = 8 + 1;  // type, count, limit, delta; the duplicates flag
  // The first byte of a slot is the word's length. An empty slot still counts one byte, since the
  // writer stores an empty word as length 0.
  for (const auto& slot : meanings.dictionary.slots) bytes += 1 + (slot ? slot[0] : 0);
  // The 4 bytes are the two counts; the size of tokens already includes entry 0. One three-letter
  // word, one text and three token entries make 9 + 4 + 4 + 2 + 6 = 25 bytes.
  return bytes + 4 + 2 * meanings.start.size() + 2 * meanings.tokens.size();
}

constexpr int kEditionScreens = 2;  // the title, then the closing

}  // namespace

std::optional<TEditionMeanings> ReadEditionMeanings(const std::string& path) {
  BufferedStream stream(path);
  if (stream.Failed()) return std::nullopt;
  std::optional<TWordDictionary> dictionary = LoadCollection(stream);
  if (!dictionary || !dictionary->Usable() || stream.Failed()) return std::nullopt;
  TEditionMeanings meanings;
  meanings.dictionary = std::move(*dictionary);
  const uint16_t texts = stream.ReadWord();
  const uint16_t tokens = stream.ReadWord();
  meanings.start = ReadIntegers(stream, texts);
  // The stored count leaves out entry 0, which is nevertheless in the file, hence one more to
  // read.
  meanings.tokens = ReadIntegers(stream, static_cast<size_t>(tokens) + 1);
  if (stream.Failed() || !Consistent(meanings)) return std::nullopt;
  // Must be worked out while the dictionary is still in meanings, because UseEditionMeanings moves
  // it away later.
  meanings.meanings_bytes = MeaningsBytes(meanings);
  std::error_code error;
  const uint64_t size = std::filesystem::file_size(path, error);
  // Screens count as present only when the size matches to the byte: the meanings plus ten strip
  // records. Any other size is no error, merely a file without screens.
  meanings.has_screens =
      !error && size == meanings.meanings_bytes + uint64_t{kEditionScreens} * kStripsPerScreen * kStripRecordSize;
  return meanings;
}

void UseEditionMeanings() {
  // Cleared before the edition is looked at, so a change back to the built-in tables leaves no
  // path of an earlier edition behind.
  ScreensFile().reset();
  if (CurrentEdition() != Edition::kEnglish) {
    UseBuiltInMeaningTables();
    return;
  }
  const auto path = platform::FindDataFile(kEnglishMeaningsFileName);
  if (!path) RunError(kErrorFileNotFound, kEnglishMeaningsFileName);
  auto meanings = ReadEditionMeanings(*path);
  if (!meanings) RunError(kErrorRangeCheck, std::string(kEnglishMeaningsFileName) + " holds no usable meanings");
  InUse() = std::move(*meanings);
  if (InUse().has_screens) ScreensFile() = *path;
  // Only the dictionary leaves InUse; the tables stay there, as does meanings_bytes, which
  // EditionScreenStrips needs for its offset.
  WordDictionary = std::move(InUse().dictionary);
  UseMeaningTables({InUse().start, InUse().tokens});
}

std::vector<uint8_t> EditionScreenStrips(int first_strip_record) {
  // Stays -1 for a record that starts neither the title nor the closing, such as the board's, and
  // the result is then empty.
  int screen = -1;
  if (first_strip_record == kTitleStripRecord) screen = 0;
  if (first_strip_record == kClosingStripRecord) screen = 1;
  if (screen < 0 || !ScreensFile() || CurrentEdition() != Edition::kEnglish) return {};
  const std::string& path = *ScreensFile();
  std::vector<uint8_t> strips(size_t{kStripsPerScreen} * kStripRecordSize);
  platform::ReadOnlyFile file;
  // The title begins right where the meanings end, the closing five strips of 61446 bytes further
  // on, at 307230 bytes past that place.
  const uint64_t offset = InUse().meanings_bytes + static_cast<uint64_t>(screen) * kStripsPerScreen * kStripRecordSize;
  if (const int result = file.Open(path); result != 0) {
    RunError(result, "cannot open " + path + ": " + file.ErrorText());
  }
  if (const int result = file.Seek(offset); result != 0) RunError(result, "positioning in " + path);
  if (const int result = file.ReadExactly(strips.data(), strips.size()); result != 0)
    RunError(result, "reading " + path);
  file.Close();
  return strips;
}
