// The record reader on a mutated data file: the synthetic vestrel.obj, cut short and with
// bytes overwritten as the input says, read by a whole session that makes every kind of load
// of the program (title, board and its thumbnails, browser with its decorations, card
// palettes and pictures, external entry, closing screen). The session must run normally or
// end with the run-time error the fault calls for: 100 for a file that ends early, 213 for a
// dictionary that cannot serve the texts, 215 for a palette component out of range.
//
// Input: one byte choosing where the file is cut (3 k + d: at boundary k of the table below
// and d - 1 bytes on; up to 16 more: at the point the next 4 bytes give; else not at all),
// then patches, each: what (a byte: its low 7 bits choose a set of records, the top bit puts
// the patch into the first 8 bytes of the record, an image header), where (a little-endian
// word, the offset in the record), n (a byte: 1 + n mod 4 bytes follow) and the bytes. A
// patch of card thumbnails, pictures or palettes goes to the records of all 78 cards, so it
// is met whichever cards the session lays.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "deck/data_file_layout.h"
#include "platform/dos/termination.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct RecordSet {
  uint32_t record_size;
  int first;
  int count;
};

constexpr std::array<RecordSet, 13> kRecordSets = {{
    {kDictionaryLimitBytes, 0, 1},  // the dictionary stream
    {kPaletteRecordSize, kGridPaletteRecord, 1},
    {kPaletteRecordSize, kBoardPaletteRecord, 1},
    {kPaletteRecordSize, kFirstCardPaletteRecord, 78},  // every card's palette
    {kPaletteRecordSize, kTitlePaletteRecord, 1},
    {kPaletteRecordSize, kClosingPaletteRecord, 1},
    {kThumbnailRecordSize, kFirstThumbnailRecord, 78},  // every thumbnail
    {kPictureRecordSize, kTitleDecorationRecord, 1},
    {kPictureRecordSize, kSubtitleDecorationRecord, 1},
    {kPictureRecordSize, kFirstPictureRecord, 78},  // every card picture
    // The five strips of a screen alike.
    {kStripRecordSize, kBoardStripRecord, kStripsPerScreen},
    {kStripRecordSize, kTitleStripRecord, kStripsPerScreen},
    {kStripRecordSize, kClosingStripRecord, kStripsPerScreen},
}};

// Region boundaries (and the size of a whole file) where a cut is most telling.
constexpr std::array<uint32_t, 12> kBoundaries = {kDictionaryLimitBytes,
                                                  kPaletteRegion.End(),
                                                  kThumbnailRegion.Begin(),
                                                  kThumbnailRegion.End(),
                                                  kPictureRegion.Begin(),
                                                  kPictureRegion.Begin() + kPictureRecordSize * 2,
                                                  kPictureRegion.End(),
                                                  kStripRegion.Begin(),
                                                  kStripRegion.Begin() + kStripRecordSize * 5,
                                                  kStripRegion.Begin() + kStripRecordSize * 10,
                                                  kDataFileSize - 1,
                                                  kDataFileSize};

// Every screen and every kind of load: a spread laid, the browser on the cursor's card, on the
// next one and on the ten of the spread, the position meanings page, the external entry. The
// Space after the laying puts away the warning that a spread with too few Major Arcana
// brings (the board ignores it otherwise).
constexpr const char* kSession =
    "M \"Wird es gelingen?\" Enter Space D Enter Right Enter 1 2 3 4 5 6 7 8 9 0 P Esc A E A Esc J";

// Reads the input from its start; past its end every byte is 0.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint32_t Word() {
    const uint32_t low = Byte();
    return low | (static_cast<uint32_t>(Byte()) << 8);
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

size_t CutPoint(Input& input, size_t whole) {
  const unsigned choice = input.Byte();
  if (choice < 3 * kBoundaries.size()) {
    const uint32_t boundary = kBoundaries[choice / 3];
    return std::min<size_t>(whole, boundary + choice % 3 - 1);
  }
  if (choice < 3 * kBoundaries.size() + 16) {
    const uint32_t low = input.Word();
    return (low | (input.Word() << 16)) % (whole + 1);
  }
  return whole;
}

void Patch(Input& input, std::vector<uint8_t>& file) {
  const uint8_t what = input.Byte();
  const RecordSet& set = kRecordSets[(what & 0x7F) % kRecordSets.size()];
  const uint32_t offset = input.Word() % ((what & 0x80) != 0 ? 8 : set.record_size);
  std::vector<uint8_t> bytes(1 + input.Byte() % 4);
  for (uint8_t& b : bytes) b = input.Byte();
  for (int r = set.first; r < set.first + set.count; ++r) {
    const size_t at = static_cast<size_t>(r) * set.record_size + offset;
    for (size_t i = 0; i < bytes.size() && at + i < file.size(); ++i) file[at + i] = bytes[i];
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::SyntheticDataFile();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input input(data, size);
  std::vector<uint8_t> file = fuzzing::SyntheticDataFile();
  file.resize(CutPoint(input, file.size()));
  while (!input.Empty()) Patch(input, file);

  const auto folder = fuzzing::ScratchFolder() / "data";
  std::filesystem::create_directories(folder);
  fuzzing::WriteBytes(folder / kDataFileName, file.data(), file.size());
  const int code = fuzzing::RunSession(folder, kSession);
  fuzzing::ExpectExitCode(code, {0, kErrorReadPastEnd, kErrorRangeCheck, kErrorArithmeticOverflow});
  return 0;
}
