// Checks on the vestrel.obj the build generated: the layout, what every record holds, the
// palette plan and the legibility of what the program draws on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "deck/cards.h"
#include "deck/data_file.h"
#include "deck/data_file_layout.h"
#include "graphics/start_palette.h"
#include "platform/graph/graph.h"
#include "platform/graph/screen.h"
#include "tests/test_support.h"

namespace {

using Palette = std::array<uint8_t, 768>;
using Record = std::vector<uint8_t>;

const std::filesystem::path kBuildDir = VESTREL_BUILD_DIR;

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program's reader looks for vestrel.obj in the current folder: the build folder, for as
// long as the test runs.
class GeneratedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::is_regular_file(kBuildDir / kDataFileName)) << "the build writes " << kDataFileName;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(kBuildDir);
  }
  void TearDown() override {
    if (!previous_.empty()) std::filesystem::current_path(previous_);
  }

  static Palette ReadPalette(int record) {
    Palette palette{};
    ReadDataRecord(kPaletteRecordSize, record, {palette.data()});
    return palette;
  }
  static Record ReadRecord(uint32_t size, int record) {
    Record r(size);
    ReadDataRecord(size, record, {r.data()});
    return r;
  }

 private:
  std::filesystem::path previous_;
};

int BlockWidth(const Record& block) { return (block[0] | block[1] << 8) + 1; }
int BlockHeight(const Record& block) { return (block[2] | block[3] << 8) + 1; }

// WCAG relative luminance of a palette entry, from its 6-bit components.
double Luminance(const Palette& palette, int entry) {
  double sum = 0;
  const double weights[3] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double c = palette[static_cast<size_t>(3 * entry + i)] / 63.0;
    sum += weights[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return sum;
}
double Contrast(const Palette& palette, int a, int b) {
  const double la = Luminance(palette, a), lb = Luminance(palette, b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(GeneratedFile, HasTheExactSizeAndZeroGaps) {
  const std::vector<uint8_t> bytes = ReadWholeFile(kBuildDir / kDataFileName);
  ASSERT_EQ(bytes.size(), kDataFileSize);
  const std::pair<uint32_t, uint32_t> gaps[] = {{kPaletteRegion.End(), kThumbnailRegion.Begin()},
                                                {kThumbnailRegion.End(), kPictureRegion.Begin()},
                                                {kPictureRegion.End(), kStripRegion.Begin()}};
  for (const auto& [begin, end] : gaps) {
    EXPECT_TRUE(std::all_of(bytes.begin() + begin, bytes.begin() + end, [](uint8_t b) { return b == 0; }))
        << "gap " << begin << ".." << end;
  }
}

TEST_F(GeneratedFile, StartsWithTheDictionaryStreamOfTheMeaningCompiler) {
  const std::vector<uint8_t> stream = ReadWholeFile(kBuildDir / "generated" / "dictionary.stream");
  const std::vector<uint8_t> bytes = ReadWholeFile(kBuildDir / kDataFileName);
  ASSERT_FALSE(stream.empty());
  ASSERT_LE(stream.size(), kDictionaryLimitBytes);
  EXPECT_TRUE(std::equal(stream.begin(), stream.end(), bytes.begin()));
  EXPECT_TRUE(std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(stream.size()),
                          bytes.begin() + kDictionaryLimitBytes, [](uint8_t b) { return b == 0; }));
}

TEST_F(GeneratedFile, EveryRecordIsReadByTheProgramsReader) {
  for (const Region& region : {kPaletteRegion, kThumbnailRegion, kPictureRegion, kStripRegion}) {
    for (int record = region.first; record <= region.last; ++record) {
      Record buffer(region.record_size);
      EXPECT_NO_THROW(ReadDataRecord(region.record_size, record, {buffer.data()}))
          << "record " << record << " of size " << region.record_size;
    }
  }
}

TEST_F(GeneratedFile, ImageHeadersGiveTheSizesTheScreensDrawThem) {
  const struct {
    const char* what;
    uint32_t record_size;
    int first, last, width, height;
  } cases[] = {
      {"thumbnail", kThumbnailRecordSize, 12, 89, 88, 93},
      {"title decoration", kPictureRecordSize, 21, 21, 185, 52},
      {"subtitle decoration", kPictureRecordSize, 22, 22, 185, 187},
      {"card picture", kPictureRecordSize, 23, 100, 185, 185},
      {"strip", kStripRecordSize, 59, 73, 640, 96},
  };
  for (const auto& c : cases) {
    for (int record = c.first; record <= c.last; ++record) {
      const Record block = ReadRecord(c.record_size, record);
      EXPECT_EQ(BlockWidth(block), c.width) << c.what << " " << record;
      EXPECT_EQ(BlockHeight(block), c.height) << c.what << " " << record;
    }
  }
}

TEST_F(GeneratedFile, PalettesHoldSixBitComponents) {
  for (int record = kPaletteRegion.first; record <= kPaletteRegion.last; ++record) {
    const Palette palette = ReadPalette(record);
    EXPECT_TRUE(std::all_of(palette.begin(), palette.end(), [](uint8_t v) { return v <= 63; })) << "palette " << record;
  }
}

// Grid screens and card palettes agree on the standard colours and the decorations' colours.
TEST_F(GeneratedFile, CardPalettesShareEntries0To47WithTheGridPalette) {
  const Palette grid = ReadPalette(kGridPaletteRecord);
  for (int e = 0; e < 16; ++e) {
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(grid[static_cast<size_t>(3 * e + i)], kStandardColours[static_cast<size_t>(e)][static_cast<size_t>(i)])
          << "entry " << e;
  }
  for (int c = 0; c < kCardCount; ++c) {
    const Palette card = ReadPalette(kFirstCardPaletteRecord + c);
    EXPECT_TRUE(std::equal(grid.begin(), grid.begin() + 3 * 48, card.begin())) << "card " << c;
  }
}

TEST_F(GeneratedFile, PicturesKeepToTheirEntries) {
  const struct {
    const char* what;
    int first, last, lowest, highest;
  } cases[] = {
      {"decoration", 21, 22, 0, 47},
      {"card picture", 23, 100, 48, 255},
  };
  for (const auto& c : cases) {
    for (int record = c.first; record <= c.last; ++record) {
      const Record block = ReadRecord(kPictureRecordSize, record);
      const auto pixels_end = block.begin() + 4 + BlockWidth(block) * BlockHeight(block);
      const auto [low, high] = std::minmax_element(block.begin() + 4, pixels_end);
      EXPECT_GE(*low, c.lowest) << c.what << " " << record;
      EXPECT_LE(*high, c.highest) << c.what << " " << record;
    }
  }
}

TEST_F(GeneratedFile, InterfaceColoursAreLegible) {
  const struct {
    int palette, text, ground;
    double at_least;
  } cases[] = {
      {kBoardPaletteRecord, 116, 254, 4.5},                                       // board text on a panel
      {kBoardPaletteRecord, 0, 254, 4.5},   {kBoardPaletteRecord, 14, 254, 4.5},  // the typed question
      {kBoardPaletteRecord, 75, 204, 4.5},                                        // the warning panel
      {kBoardPaletteRecord, 45, 254, 3.0},                                        // a hotkey letter
      {kGridPaletteRecord, 0, 7, 4.5},                                            // grid screens
  };
  for (const auto& c : cases) {
    const Palette palette = ReadPalette(c.palette);
    EXPECT_GE(Contrast(palette, c.text, c.ground), c.at_least)
        << "entry " << c.text << " on " << c.ground << " in palette " << c.palette;
  }
}

// Where a text is drawn: the screen offsets of the pixels its strokes set. Only the rows around
// y are cleared and searched, which the names never leave.
std::vector<int> InkOf(int x, int y, const std::string& text) {
  const int top = std::max(0, y - 40), bottom = std::min(kScreenHeight - 1, y + 40);
  SetFillStyle(kSolidFill, 0);
  Bar(0, top, kScreenWidth - 1, bottom);
  SetColor(1);
  OutTextXY(x, y, text);
  std::vector<int> ink;
  const auto& pixels = platform::TheScreen().pixels;
  for (int i = top * kScreenWidth; i < (bottom + 1) * kScreenWidth; ++i) {
    if (pixels[static_cast<size_t>(i)] == 1) ink.push_back(i);
  }
  return ink;
}

// A name is legible on its band when nearly all of its strokes lie on pixels that contrast
// with the text colour by 4.5 or more; the band's own outline may touch the ends of accents
// and descenders.
constexpr double kLegibleContrast = 4.5;
constexpr double kLegibleShare = 0.9;

struct WorstName {
  double share = 1.0;
  std::string where;
  void Take(const std::vector<int>& ink, const std::vector<uint8_t>& ground, const Palette& palette, int text_colour,
            const std::string& what) {
    if (ink.empty()) return;
    const auto legible = std::count_if(ink.begin(), ink.end(), [&](int i) {
      return Contrast(palette, text_colour, ground[static_cast<size_t>(i)]) >= kLegibleContrast;
    });
    const double share = static_cast<double>(legible) / static_cast<double>(ink.size());
    if (share < this->share) {
      this->share = share;
      where = what;
    }
  }
};

class NameBands : public GeneratedFile {
 protected:
  void SetUp() override {
    GeneratedFile::SetUp();
    testing_support::StartHeadless("", false);
    testing_support::OpenTestGraphics();
  }
  void TearDown() override {
    CloseGraph();
    GeneratedFile::TearDown();
  }
  static std::vector<uint8_t> Screen() {
    const auto& pixels = platform::TheScreen().pixels;
    return {pixels.begin(), pixels.end()};
  }
};

// The board writes each card's two name lines in colour 116, sans serif size 4, centred on
// (x + 43, y - 7) and (x + 43, y + 97) of the position's corner (x, y).
TEST_F(NameBands, BoardNamesStandOutFromTheBoard) {
  for (int k = 0; k < kStripsPerScreen; ++k) {
    PutImage(0, kStripHeight * k, ReadRecord(kStripRecordSize, kBoardStripRecord + k).data(), kCopyPut);
  }
  const std::vector<uint8_t> board = Screen();
  const Palette palette = ReadPalette(kBoardPaletteRecord);
  constexpr int kPosX[] = {178, 268, 223, 40, 223, 406, 517, 517, 517, 517};
  constexpr int kPosY[] = {158, 228, 365, 193, 21, 193, 373, 253, 133, 13};
  SetTextStyle(kSansSerifFont, kHorizDir, 4);
  SetTextJustify(kCenterText, kCenterText);
  WorstName worst;
  for (int p = 0; p < kPositionCount; ++p) {
    for (int c = 0; c < kCardCount; ++c) {
      const auto card = static_cast<CardIndex>(c);
      const std::string where = "card " + std::to_string(c) + " at position " + std::to_string(p + 1);
      worst.Take(InkOf(kPosX[p] + 43, kPosY[p] - 7, CardTitle(card)), board, palette, 116, where + ", title");
      worst.Take(InkOf(kPosX[p] + 43, kPosY[p] + 97, CardSubtitle(card)), board, palette, 116, where + ", subtitle");
    }
  }
  EXPECT_GE(worst.share, kLegibleShare) << worst.where;
}

// The browser writes the names in colour 0, triplex size 4, centred on x 98 with their tops at
// y 36 and y 243, over the two decorations at (5, 35) and (5, 87).
TEST_F(NameBands, CardNamesStandOutFromTheDecorations) {
  PutImage(5, 35, ReadRecord(kPictureRecordSize, kTitleDecorationRecord).data(), kCopyPut);
  PutImage(5, 87, ReadRecord(kPictureRecordSize, kSubtitleDecorationRecord).data(), kCopyPut);
  const std::vector<uint8_t> browser = Screen();
  SetTextStyle(kTriplexFont, kHorizDir, 4);
  SetTextJustify(kCenterText, kTopText);
  WorstName worst;
  for (int c = 0; c < kCardCount; ++c) {
    const auto card = static_cast<CardIndex>(c);
    // Entries 0..47 are the same in every card palette.
    const Palette palette = ReadPalette(kFirstCardPaletteRecord + c);
    worst.Take(InkOf(98, 36, CardTitle(card)), browser, palette, 0, "title of card " + std::to_string(c));
    worst.Take(InkOf(98, 243, CardSubtitle(card)), browser, palette, 0, "subtitle of card " + std::to_string(c));
  }
  EXPECT_GE(worst.share, kLegibleShare) << worst.where;
}

}  // namespace
