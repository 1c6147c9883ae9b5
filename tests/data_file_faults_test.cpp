// Damaged data files: vestrel.obj cut short or with bytes changed, then a whole session run on
// it. Each damage ends the program with the run-time error that names it, at the moment the
// session first needs the damaged bytes, or the session runs to its end: never a crash, a hang
// or another exit code.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "deck/data_file_layout.h"
#include "deck/shared_state.h"
#include "platform/dos/termination.h"
#include "platform/dos/timing.h"
#include "platform/graph/graph.h"
#include "platform/input/key_buffer.h"
#include "platform/input/test_hooks.h"
#include "shell/program.h"
#include "tests/fixtures/synthetic_data_file.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

// The cards the session lays, in position order; five Major Arcana, so no warning.
constexpr std::array<CardIndex, 10> kLaid = {5, 22, 53, 77, 14, 35, 1, 2, 3, 40};
constexpr CardIndex kCardOfPosition1 = kLaid[0];

// Board, a spread laid, the browser with the card of position 1 and the positions page, back
// to the board, the external entry, back, quit. The moments below count the keys typed before
// the program ends.
constexpr const char* kSession = "M \"Was bringt das Jahr?\" Enter D 1 P Space A E A Esc J";
constexpr int kSessionKeys = 12;

enum class Moment {
  kStart,           // before the title screen: the dictionary is read
  kTitle,           // the title screen's palette and strips
  kBoard,           // the board's first drawing, before any key
  kLaying,          // Enter in the question dialog: the spread's thumbnails
  kBrowser,         // D: the grid palette, the decorations, card 0
  kPositionCard,    // 1: the card of position 1
  kLeavingBrowser,  // A: the browser fades out with that card's palette
  kClosing,         // the closing screen
  kEnd,             // the session ran to its end
};

const char* Name(Moment moment) {
  constexpr const char* kNames[] = {
      "start", "title", "board", "laying", "browser", "position card", "leaving the browser", "closing", "end"};
  return kNames[static_cast<int>(moment)];
}

struct Outcome {
  int exit_code;
  Moment moment;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
  *out << "exit code " << outcome.exit_code << " at " << Name(outcome.moment);
}

Moment MomentAfterKeys(int keys_typed) {
  switch (keys_typed) {
    case 3: return Moment::kLaying;
    case 4: return Moment::kBrowser;
    case 5: return Moment::kPositionCard;
    case 8: return Moment::kLeavingBrowser;
    case kSessionKeys: return Moment::kClosing;
    default: return Moment::kEnd;  // the session loads nothing at any other key
  }
}

// The byte just past a record, and past the last of a run of records.
constexpr uint32_t EndOf(uint32_t record_size, int last_record) {
  return record_size * static_cast<uint32_t>(last_record + 1);
}

// The data file and its dictionary stream: the fixture's synthetic file or the one the build
// generated. The stream's last word matters: a file that ends inside its text still serves
// every word (the text reads as zeros); one that ends before its length byte does not.
class SessionOnDamagedFile : public ::testing::Test {
 protected:
  void UseSyntheticFile() {
    testing_support::WriteSyntheticDataFile(folder_.Path() / "vestrel.obj");
    Prepare();
  }
  void UseBuiltFile() {
    fs::copy_file(fs::path(VESTREL_BUILD_DIR) / "vestrel.obj", folder_.Path() / "vestrel.obj");
    Prepare();
  }
  void TearDown() override { platform::SetRandomSource(nullptr); }

  // The first moment of the session that needs a byte at or past size.
  Outcome ExpectedForLength(uint32_t size) const {
    struct Need {
      Moment moment;
      uint32_t end;
      int exit_code;
    };
    const std::vector<Need> needs = {
        {Moment::kStart, last_word_text_, kErrorRangeCheck},
        {Moment::kTitle, EndOf(kStripRecordSize, kTitleStripRecord + 4), kErrorReadPastEnd},
        {Moment::kBoard, EndOf(kStripRecordSize, kBoardStripRecord + 4), kErrorReadPastEnd},
        {Moment::kLaying,
         EndOf(kThumbnailRecordSize, kFirstThumbnailRecord + *std::max_element(kLaid.begin(), kLaid.end())),
         kErrorReadPastEnd},
        {Moment::kBrowser, EndOf(kPictureRecordSize, kFirstPictureRecord + 0), kErrorReadPastEnd},
        {Moment::kPositionCard, EndOf(kPictureRecordSize, kFirstPictureRecord + kCardOfPosition1), kErrorReadPastEnd},
        {Moment::kClosing, EndOf(kStripRecordSize, kClosingStripRecord + 4), kErrorReadPastEnd},
    };
    for (const Need& need : needs) {
      if (size < need.end) return {need.exit_code, need.moment};
    }
    return {0, Moment::kEnd};
  }

  // Runs the session on the file as it is now.
  Outcome RunSession() {
    testing_support::UseScriptedDraws(kLaid);  // never the one-in-five waiver
    int keys_typed = 0;
    platform::HeadlessBackend::Options options;
    options.key_script = kSession;
    options.record = true;
    options.at_snapshot = [&] { ++keys_typed; };
    auto backend = std::make_unique<platform::HeadlessBackend>(std::move(options));
    const platform::HeadlessBackend& headless = *backend;
    platform::ClearKeyBuffer();
    platform::InstallBackend(std::move(backend));

    Outcome outcome{0, Moment::kEnd};
    testing::internal::CaptureStdout();
    try {
      RunVestrel({"-k"});
    } catch (const ProgramEnd& end) {
      outcome.exit_code = end.ExitCode();
      if (keys_typed > 0) {
        outcome.moment = MomentAfterKeys(keys_typed);
      } else if (TitleShown(headless)) {
        outcome.moment = Moment::kBoard;
      } else {
        outcome.moment = BlackShown(headless) ? Moment::kTitle : Moment::kStart;
      }
    }
    testing::internal::GetCapturedStdout();
    if (GraphicsOpen()) CloseGraph();
    return outcome;
  }

  void CutTo(uint32_t size) { fs::resize_file(File(), size); }

  // Changes one byte by xor and gives it back afterwards.
  Outcome RunWithFlippedByte(uint32_t offset, uint8_t mask) {
    FlipByte(offset, mask);
    const Outcome outcome = RunSession();
    FlipByte(offset, mask);
    return outcome;
  }

  uint8_t ByteAt(uint32_t offset) const { return bytes_[offset]; }
  uint32_t last_word_text_ = 0;  // the first text byte of the dictionary's last word
  uint32_t dictionary_end_ = 0;  // the byte after the stream

 private:
  fs::path File() const { return folder_.Path() / "vestrel.obj"; }

  void Prepare() {
    std::ifstream in(File(), std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes_.size(), kDataFileSize);
    const int count = bytes_[2] | bytes_[3] << 8;
    uint32_t at = 8;
    for (int i = 0; i < count; ++i) {
      last_word_text_ = at + 1;
      at += 1 + bytes_[at];
    }
    dictionary_end_ = at + 1;  // the duplicates flag ends the stream
    std::copy_n(bytes_.begin() + kTitlePaletteRecord * kPaletteRecordSize, 768, title_palette_.begin());
  }

  void FlipByte(uint32_t offset, uint8_t mask) {
    std::fstream file(File(), std::ios::binary | std::ios::in | std::ios::out);
    file.seekg(offset);
    const char byte = static_cast<char>(file.get() ^ mask);
    file.seekp(offset);
    file.put(byte);
  }

  bool TitleShown(const platform::HeadlessBackend& backend) const {
    return std::any_of(backend.RegisterWrites().begin(), backend.RegisterWrites().end(),
                       [&](const auto& write) { return write.registers == title_palette_; });
  }
  static bool BlackShown(const platform::HeadlessBackend& backend) {
    return std::any_of(backend.RegisterWrites().begin(), backend.RegisterWrites().end(),
                       [](const auto& write) { return write.registers == std::array<uint8_t, 768>{}; });
  }

  testing_support::TemporaryFolder folder_;
  std::vector<uint8_t> bytes_;
  std::array<uint8_t, 768> title_palette_{};
};

// Every region boundary and the ends of what the session reads, a byte either side, and 200
// evenly spaced lengths; cut from the longest down, so each cut only shortens the file.
std::vector<uint32_t> CutLengths(uint32_t dictionary_end, uint32_t last_word_text) {
  std::vector<uint32_t> lengths;
  const std::vector<uint32_t> boundaries = {
      0,
      last_word_text,
      dictionary_end,
      kPaletteRegion.Begin(),
      EndOf(kPaletteRecordSize, kTitlePaletteRecord),
      kPaletteRegion.End(),
      kThumbnailRegion.Begin(),
      kThumbnailRegion.End(),
      kPictureRegion.Begin(),
      kPictureRegion.End(),
      kStripRegion.Begin(),
      EndOf(kStripRecordSize, kBoardStripRecord + 4),
      EndOf(kStripRecordSize, kTitleStripRecord + 4),
      kStripRegion.End(),
  };
  for (const uint32_t boundary : boundaries) {
    for (const int64_t delta : {-1, 0, 1}) {
      const int64_t length = boundary + delta;
      if (length >= 0 && length <= kDataFileSize) lengths.push_back(static_cast<uint32_t>(length));
    }
  }
  for (int k = 0; k < 200; ++k) lengths.push_back(static_cast<uint32_t>(uint64_t{kDataFileSize} * k / 200));
  std::sort(lengths.begin(), lengths.end(), std::greater<>());
  lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
  return lengths;
}

TEST_F(SessionOnDamagedFile, CutShortAnywhere) {
  UseSyntheticFile();
  const std::vector<uint32_t> lengths = CutLengths(dictionary_end_, last_word_text_);
  EXPECT_GE(lengths.size(), 200U + 30U);
  for (const uint32_t length : lengths) {
    CutTo(length);
    EXPECT_EQ(RunSession(), ExpectedForLength(length)) << "file cut to " << length << " bytes";
  }
}

TEST_F(SessionOnDamagedFile, TheBuiltFileCutShort) {
  UseBuiltFile();
  for (const uint32_t length : {kDataFileSize - 1000, EndOf(kStripRecordSize, kTitleStripRecord + 4) - 1,
                                kPaletteRegion.Begin(), last_word_text_ - 1}) {
    CutTo(length);
    EXPECT_EQ(RunSession(), ExpectedForLength(length)) << "file cut to " << length << " bytes";
  }
}

struct Flip {
  const char* what;
  uint32_t offset;
  uint8_t mask;
  Outcome outcome;
};

constexpr Outcome kNormal{0, Moment::kEnd};
constexpr Outcome kNoDictionary{kErrorRangeCheck, Moment::kStart};

constexpr uint32_t PaletteByte(int record, int byte) {
  return kPaletteRecordSize * static_cast<uint32_t>(record) + byte;
}
constexpr uint32_t HeaderByte(uint32_t record_size, int record, int byte) {
  return record_size * static_cast<uint32_t>(record) + byte;
}

// The stream holds Count = Limit = 3311 words, each used by the meaning texts.
std::vector<Flip> DictionaryFlips(uint32_t dictionary_end) {
  return {
      {"type 51 becomes 50, a collection of objects", 0, 0x01, kNoDictionary},
      {"type 51 becomes 69, zero-terminated strings", 0, 0x76, kNoDictionary},
      {"a type nobody registered", 1, 0x80, kNoDictionary},
      {"Count one less: the last word is missing", 2, 0x01, kNoDictionary},
      {"Count negative", 3, 0x80, kNoDictionary},
      {"Limit below Count", 4, 0x01, kNoDictionary},
      {"Limit above 16380", 5, 0x40, kNoDictionary},
      {"Limit larger, still below 16380", 5, 0x10, kNormal},
      {"Delta, never used", 6, 0xFF, kNormal},
      // The entries fall out of step and run on into the zeros after the stream.
      {"the first word's length byte", 8, 0x01, kNoDictionary},
      {"a letter of the first word", 9, 0x20, kNormal},
      {"the duplicates flag", dictionary_end - 1, 0x01, kNormal},
      {"the zeros between stream and palettes", kDictionaryLimitBytes - 1, 0xFF, kNormal},
  };
}

// Components above 65 overflow the fade's arithmetic (215) where a fade uses that palette;
// entry 2's green of the grid and card palettes is always replaced by 30.
std::vector<Flip> PaletteFlips() {
  constexpr Outcome kOverflow{kErrorArithmeticOverflow, Moment::kStart};
  auto at = [&](Moment moment) { return Outcome{kOverflow.exit_code, moment}; };
  return {
      {"title palette", PaletteByte(kTitlePaletteRecord, 100), 0x80, at(Moment::kTitle)},
      {"title palette, black to 64: still fits", PaletteByte(kTitlePaletteRecord, 0), 0x40, kNormal},
      {"board palette", PaletteByte(kBoardPaletteRecord, 300), 0x80, at(Moment::kBoard)},
      {"grid palette", PaletteByte(kGridPaletteRecord, 767), 0x80, at(Moment::kBrowser)},
      {"grid palette, entry 2 green", PaletteByte(kGridPaletteRecord, 7), 0x80, kNormal},
      // Card 0 shows first, without a fade; the card of position 1 replaces it before the fade.
      {"card 0's palette", PaletteByte(kFirstCardPaletteRecord + 0, 400), 0x80, kNormal},
      {"the palette of position 1's card", PaletteByte(kFirstCardPaletteRecord + kCardOfPosition1, 400), 0x80,
       at(Moment::kLeavingBrowser)},
      {"that card's entry 2 green", PaletteByte(kFirstCardPaletteRecord + kCardOfPosition1, 7), 0x80, kNormal},
      {"closing palette", PaletteByte(kClosingPaletteRecord, 767), 0x80, at(Moment::kClosing)},
  };
}

// A block whose header claims more pixels than its record holds is drawn only as far as the
// record goes, one that claims fewer is drawn as it claims; the program runs on either way.
std::vector<Flip> ScreenImageHeaderFlips() {
  return {
      {"title strip 0 taller", HeaderByte(kStripRecordSize, kTitleStripRecord, 3), 0x01, kNormal},
      {"title strip 4 wider than the screen", HeaderByte(kStripRecordSize, kTitleStripRecord + 4, 1), 0x04, kNormal},
      {"title strip 2 narrower", HeaderByte(kStripRecordSize, kTitleStripRecord + 2, 1), 0x02, kNormal},
      {"board strip 3 taller", HeaderByte(kStripRecordSize, kBoardStripRecord + 3, 2), 0x80, kNormal},
      {"closing strip 4 far taller", HeaderByte(kStripRecordSize, kClosingStripRecord + 4, 3), 0x80, kNormal},
      {"thumbnail of a laid card wider", HeaderByte(kThumbnailRecordSize, kFirstThumbnailRecord + kLaid[9], 0), 0x80,
       kNormal},
  };
}

// The browser keeps its decorations and draws each card's picture from records of 35526 bytes.
std::vector<Flip> BrowserImageHeaderFlips() {
  return {
      {"title decoration taller than its record", HeaderByte(kPictureRecordSize, kTitleDecorationRecord, 3), 0x01,
       kNormal},
      {"title decoration taller, within its record", HeaderByte(kPictureRecordSize, kTitleDecorationRecord, 2), 0x80,
       kNormal},
      {"subtitle decoration wider", HeaderByte(kPictureRecordSize, kSubtitleDecorationRecord, 1), 0x01, kNormal},
      {"card 0's picture taller", HeaderByte(kPictureRecordSize, kFirstPictureRecord + 0, 3), 0x01, kNormal},
      {"position 1's picture wider", HeaderByte(kPictureRecordSize, kFirstPictureRecord + kCardOfPosition1, 1), 0x01,
       kNormal},
      {"position 1's picture shorter", HeaderByte(kPictureRecordSize, kFirstPictureRecord + kCardOfPosition1, 2), 0x80,
       kNormal},
  };
}

Flip Named(const std::vector<Flip>& flips, std::string_view what) {
  return *std::find_if(flips.begin(), flips.end(), [&](const Flip& flip) { return flip.what == what; });
}

TEST_F(SessionOnDamagedFile, BytesChanged) {
  UseSyntheticFile();
  std::vector<Flip> flips = DictionaryFlips(dictionary_end_);
  for (const auto& more : {PaletteFlips(), ScreenImageHeaderFlips()}) {
    flips.insert(flips.end(), more.begin(), more.end());
  }
  for (const Flip& flip : flips) {
    EXPECT_EQ(RunWithFlippedByte(flip.offset, flip.mask), flip.outcome) << flip.what;
  }
}

TEST_F(SessionOnDamagedFile, BrowserImagesWithWrongSizes) {
  UseSyntheticFile();
  for (const Flip& flip : BrowserImageHeaderFlips()) {
    EXPECT_EQ(RunWithFlippedByte(flip.offset, flip.mask), flip.outcome) << flip.what;
  }
}

TEST_F(SessionOnDamagedFile, TheBuiltFileWithBytesChanged) {
  UseBuiltFile();
  const std::vector<Flip> flips = {
      Named(DictionaryFlips(dictionary_end_), "the first word's length byte"),
      Named(PaletteFlips(), "title palette"),
      Named(ScreenImageHeaderFlips(), "title strip 0 taller"),
      Named(ScreenImageHeaderFlips(), "thumbnail of a laid card wider"),
  };
  for (const Flip& flip : flips) {
    EXPECT_EQ(RunWithFlippedByte(flip.offset, flip.mask), flip.outcome) << flip.what;
  }
}

}  // namespace
