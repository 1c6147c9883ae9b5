// Build tool: the contact sheets of vestrel.obj, for reviewing the artwork as the program will
// show it. Reads the records back with the program's own reader from the vestrel.obj in the
// current folder and draws with the program's graphics library where the program draws over
// the pictures (the names on the board and in the browser).
//   vestrel_contact_sheet OUT_FOLDER
// Writes cards.png (all 78 pictures, each through its own palette, with the card number),
// cards-major.png and cards-<suit>.png (the same at twice the size), thumbnails.png (on the
// board palette), thumbnails-major.png and thumbnails-<suit>.png (each picture at twice the
// size beside its thumbnail at twice and at its own size, with marks where the thumbnail's
// crop cuts the picture), browser.png (the browser's picture column of every card: decorations,
// picture and names), decorations.png, title.png, board.png, board-spread.png (a spread of
// ten cards laid with their names) and closing.png.
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "deck/cards.h"
#include "deck/data_file.h"
#include "deck/data_file_layout.h"
#include "graphics/fonts.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/dos/cp437.h"
#include "platform/dos/termination.h"
#include "platform/graph/graph.h"
#include "platform/graph/screen.h"

namespace {

using Palette = std::array<uint8_t, 768>;
using Record = std::vector<uint8_t>;

constexpr int kGap = 8;
constexpr int kLabel = 18;
constexpr double kSheetBackground[3] = {0xd8 / 255.0, 0xd0 / 255.0, 0xc0 / 255.0};

Palette ReadPalette(int record) {
  Palette palette{};
  ReadDataRecord(kPaletteRecordSize, record, {palette.data()});
  return palette;
}

Record ReadImage(uint32_t record_size, int record) {
  Record block(record_size);
  ReadDataRecord(record_size, record, {block.data()});
  return block;
}

int BlockWidth(const Record& block) { return (block[0] | block[1] << 8) + 1; }
int BlockHeight(const Record& block) { return (block[2] | block[3] << 8) + 1; }

uint8_t Widen(uint8_t v) { return static_cast<uint8_t>(((v & 63) << 2) | ((v & 63) >> 4)); }

class Sheet {
 public:
  Sheet(int width, int height)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), cr_(cairo_create(surface_)) {
    cairo_set_source_rgb(cr_, kSheetBackground[0], kSheetBackground[1], kSheetBackground[2]);
    cairo_paint(cr_);
  }
  ~Sheet() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  // Indexed pixels through a palette, each pixel scale x scale.
  void Put(int x, int y, const uint8_t* pixels, int width, int height, const Palette& palette, int scale = 1) {
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const int sheet_w = cairo_image_surface_get_width(surface_), sheet_h = cairo_image_surface_get_height(surface_);
    for (int row = 0; row < height * scale; ++row) {
      for (int col = 0; col < width * scale; ++col) {
        const int sx = x + col, sy = y + row;
        if (sx < 0 || sy < 0 || sx >= sheet_w || sy >= sheet_h) continue;
        const uint8_t p =
            pixels[static_cast<size_t>(row / scale) * static_cast<size_t>(width) + static_cast<size_t>(col / scale)];
        const uint32_t rgb = static_cast<uint32_t>(Widen(palette[3u * p])) << 16 |
                             static_cast<uint32_t>(Widen(palette[3u * p + 1])) << 8 | Widen(palette[3u * p + 2]);
        reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(sy) * stride)[sx] = rgb;
      }
    }
    cairo_surface_mark_dirty(surface_);
  }
  void PutBlock(int x, int y, const Record& block, const Palette& palette, int scale = 1) {
    Put(x, y, block.data() + 4, BlockWidth(block), BlockHeight(block), palette, scale);
  }
  // A line of text centred on x, its baseline at y.
  void Label(double x, double y, const std::string& utf8, double size = 13) {
    cairo_select_font_face(cr_, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, utf8.c_str(), &extents);
    cairo_set_source_rgb(cr_, 0.1, 0.08, 0.12);
    cairo_move_to(cr_, x - extents.width / 2 - extents.x_bearing, y);
    cairo_show_text(cr_, utf8.c_str());
  }
  // A short upright mark one pixel wide, from (x, y) down.
  void Tick(int x, int y, int length) {
    cairo_set_source_rgb(cr_, 0.1, 0.08, 0.12);
    cairo_rectangle(cr_, x, y, 1, length);
    cairo_fill(cr_);
  }
  bool Write(const std::filesystem::path& path) {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

std::string CardLabel(int card) {
  return std::to_string(card) + "  " + platform::Cp437ToUtf8(CardShortName(static_cast<CardIndex>(card)));
}

// The deck in rows: the Major Arcana in two rows of up to 14, then one row per suit.
struct GridPlace {
  int column, row;
};
GridPlace DeckPlace(int card) {
  if (IsMajorArcana(static_cast<CardIndex>(card))) return {card % kSuitSize, card / kSuitSize};
  return {CardRank(static_cast<CardIndex>(card)), 2 + CardSuit(static_cast<CardIndex>(card))};
}
constexpr int kDeckColumns = kSuitSize;
constexpr int kDeckRows = 6;

struct Sheets {
  std::filesystem::path folder;
  std::vector<std::string> failed;
  void Write(Sheet& sheet, const std::string& name) {
    if (!sheet.Write(folder / name)) failed.push_back(name);
  }
};

// The card groups of the sheets at twice the size.
struct CardGroup {
  const char* name;
  int first, count;
};
constexpr CardGroup kCardGroups[] = {{"major", 0, kMajorCount},
                                     {"staebe", 22, kSuitSize},
                                     {"kelche", 36, kSuitSize},
                                     {"schwerter", 50, kSuitSize},
                                     {"muenzen", 64, kSuitSize}};

// Every card picture through its own palette.
void CardSheets(Sheets& out) {
  std::array<Record, kCardCount> pictures;
  std::array<Palette, kCardCount> palettes;
  for (int c = 0; c < kCardCount; ++c) {
    pictures[static_cast<size_t>(c)] = ReadImage(kPictureRecordSize, kFirstPictureRecord + c);
    palettes[static_cast<size_t>(c)] = ReadPalette(kFirstCardPaletteRecord + c);
  }
  const int cell_w = kPictureSide + kGap, cell_h = kPictureSide + kGap + kLabel;
  Sheet all(kDeckColumns * cell_w + kGap, kDeckRows * cell_h + kGap);
  for (int c = 0; c < kCardCount; ++c) {
    const GridPlace at = DeckPlace(c);
    const int x = kGap + at.column * cell_w, y = kGap + at.row * cell_h;
    all.PutBlock(x, y, pictures[static_cast<size_t>(c)], palettes[static_cast<size_t>(c)]);
    all.Label(x + kPictureSide / 2.0, y + kPictureSide + 14, CardLabel(c));
  }
  out.Write(all, "cards.png");

  // The groups at twice the size, five to a row.
  constexpr int kColumns = 5;
  const int big_w = 2 * kPictureSide + kGap, big_h = 2 * kPictureSide + kGap + kLabel + 4;
  for (const CardGroup& group : kCardGroups) {
    const int rows = (group.count + kColumns - 1) / kColumns;
    Sheet sheet(kColumns * big_w + kGap, rows * big_h + kGap);
    for (int i = 0; i < group.count; ++i) {
      const int c = group.first + i;
      const int x = kGap + (i % kColumns) * big_w, y = kGap + (i / kColumns) * big_h;
      sheet.PutBlock(x, y, pictures[static_cast<size_t>(c)], palettes[static_cast<size_t>(c)], 2);
      sheet.Label(x + kPictureSide, y + 2 * kPictureSide + 17, CardLabel(c), 15);
    }
    out.Write(sheet, std::string("cards-") + group.name + ".png");
  }
}

void ThumbnailSheet(Sheets& out) {
  const Palette board = ReadPalette(kBoardPaletteRecord);
  const int cell_w = kThumbnailWidth + kGap, cell_h = kThumbnailHeight + kGap + kLabel;
  Sheet sheet(kDeckColumns * cell_w + kGap, kDeckRows * cell_h + kGap);
  for (int c = 0; c < kCardCount; ++c) {
    const GridPlace at = DeckPlace(c);
    const int x = kGap + at.column * cell_w, y = kGap + at.row * cell_h;
    sheet.PutBlock(x, y, ReadImage(kThumbnailRecordSize, kFirstThumbnailRecord + c), board);
    sheet.Label(x + kThumbnailWidth / 2.0, y + kThumbnailHeight + 14, std::to_string(c), 12);
  }
  out.Write(sheet, "thumbnails.png");
}

// Each picture at twice the size through its own palette beside its thumbnail on the board
// palette, at twice and at its own size, so that what the thumbnail keeps can be judged by eye.
// The thumbnail's interior takes a square picture scaled to its height and the middle of its
// width: ticks above and below the picture mark the columns it keeps.
void ThumbnailPairSheets(Sheets& out) {
  const Palette board = ReadPalette(kBoardPaletteRecord);
  constexpr int kBorder = 2, kTick = 5;
  constexpr double kInteriorW = kThumbnailWidth - 2 * kBorder, kInteriorH = kThumbnailHeight - 2 * kBorder;
  const double kept = kPictureSide * kInteriorW / kInteriorH;  // of the picture's 185 columns
  // Half of what is lost, at each side; at twice the size, all of it.
  const int cut = static_cast<int>(kPictureSide - kept + 0.5);
  constexpr int kColumns = 3;
  const int cell_w = 2 * kPictureSide + kGap + 2 * kThumbnailWidth + 2 * kGap;
  const int cell_h = kTick + 2 * kPictureSide + kTick + kLabel + kGap;
  for (const CardGroup& group : kCardGroups) {
    const int rows = (group.count + kColumns - 1) / kColumns;
    Sheet sheet(kColumns * cell_w + kGap, rows * cell_h + kGap);
    for (int i = 0; i < group.count; ++i) {
      const int c = group.first + i;
      const int x = kGap + (i % kColumns) * cell_w, y = kGap + (i / kColumns) * cell_h;
      sheet.PutBlock(x, y + kTick, ReadImage(kPictureRecordSize, kFirstPictureRecord + c),
                     ReadPalette(kFirstCardPaletteRecord + c), 2);
      for (const int at : {x + cut, x + 2 * kPictureSide - 1 - cut}) {
        sheet.Tick(at, y, kTick);
        sheet.Tick(at, y + kTick + 2 * kPictureSide, kTick);
      }
      const Record thumbnail = ReadImage(kThumbnailRecordSize, kFirstThumbnailRecord + c);
      const int tx = x + 2 * kPictureSide + kGap;
      sheet.PutBlock(tx, y + kTick, thumbnail, board, 2);
      sheet.PutBlock(tx, y + kTick + 2 * kThumbnailHeight + kGap, thumbnail, board);
      sheet.Label(x + kPictureSide, y + 2 * kTick + 2 * kPictureSide + 15, CardLabel(c), 15);
    }
    out.Write(sheet, std::string("thumbnails-") + group.name + ".png");
  }
}

// The screen as the graphics library holds it, through a palette.
void PutScreen(Sheet& sheet, int x, int y, const Palette& palette, int left = 0, int top = 0, int width = kScreenWidth,
               int height = kScreenHeight) {
  const auto& pixels = platform::TheScreen().pixels;
  std::vector<uint8_t> part(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int row = 0; row < height; ++row) {
    std::copy_n(pixels.begin() + (top + row) * kScreenWidth + left, width,
                part.begin() + static_cast<ptrdiff_t>(row) * width);
  }
  sheet.Put(x, y, part.data(), width, height, palette);
}

void DrawStrips(int first_record) {
  for (int k = 0; k < kStripsPerScreen; ++k) {
    const Record strip = ReadImage(kStripRecordSize, first_record + k);
    PutImage(0, kStripHeight * k, strip.data(), kCopyPut);
  }
}

void ScreenSheets(Sheets& out) {
  const struct {
    const char* name;
    int palette, strips;
  } screens[] = {{"title.png", kTitlePaletteRecord, kTitleStripRecord},
                 {"board.png", kBoardPaletteRecord, kBoardStripRecord},
                 {"closing.png", kClosingPaletteRecord, kClosingStripRecord}};
  for (const auto& screen : screens) {
    DrawStrips(screen.strips);
    Sheet sheet(kScreenWidth, kScreenHeight);
    PutScreen(sheet, 0, 0, ReadPalette(screen.palette));
    out.Write(sheet, screen.name);
  }

  // A spread laid on the board, the names drawn as the board draws them.
  constexpr int kPosX[] = {178, 268, 223, 40, 223, 406, 517, 517, 517, 517};
  constexpr int kPosY[] = {158, 228, 365, 193, 21, 193, 373, 253, 133, 13};
  constexpr int kSpread[] = {0, 36, 13, 22, 77, 21, 50, 18, 64, 45};
  DrawStrips(kBoardStripRecord);
  SetColor(116);
  SetTextStyle(kSansSerifFont, kHorizDir, 4);
  SetTextJustify(kCenterText, kCenterText);
  Record thumbnail(kThumbnailRecordSize);
  for (int p = 0; p < kPositionCount; ++p) {
    const auto card = static_cast<CardIndex>(kSpread[p]);
    ReadDataRecord(kThumbnailRecordSize, kFirstThumbnailRecord + card, {thumbnail.data()});
    PutImage(kPosX[p], kPosY[p], thumbnail.data(), kCopyPut);
    OutTextXY(kPosX[p] + 43, kPosY[p] - 7, CardTitle(card));
    OutTextXY(kPosX[p] + 43, kPosY[p] + 97, CardSubtitle(card));
  }
  Sheet spread(kScreenWidth, kScreenHeight);
  PutScreen(spread, 0, 0, ReadPalette(kBoardPaletteRecord));
  out.Write(spread, "board-spread.png");
}

// The browser's picture column (x 5..189, y 35..273) of every card, and the decorations alone.
void BrowserSheets(Sheets& out) {
  const Record title_decoration = ReadImage(kPictureRecordSize, kTitleDecorationRecord);
  const Record subtitle_decoration = ReadImage(kPictureRecordSize, kSubtitleDecorationRecord);
  const Palette grid = ReadPalette(kGridPaletteRecord);
  {
    const int w = BlockWidth(title_decoration), h1 = BlockHeight(title_decoration),
              h2 = BlockHeight(subtitle_decoration);
    Sheet sheet(2 * w + 3 * kGap, std::max(h1, h2) + 2 * kGap);
    sheet.PutBlock(kGap, kGap, title_decoration, grid);
    sheet.PutBlock(2 * kGap + w, kGap, subtitle_decoration, grid);
    out.Write(sheet, "decorations.png");
  }
  constexpr int kLeft = 5, kTop = 35, kWidth = 185, kHeight = 273 - 35 + 1;
  const int cell_w = kWidth + kGap, cell_h = kHeight + kGap;
  Sheet sheet(kDeckColumns * cell_w + kGap, kDeckRows * cell_h + kGap);
  for (int c = 0; c < kCardCount; ++c) {
    const auto card = static_cast<CardIndex>(c);
    PutImage(5, 35, title_decoration.data(), kCopyPut);
    PutImage(5, 87, subtitle_decoration.data(), kCopyPut);
    const Record picture = ReadImage(kPictureRecordSize, kFirstPictureRecord + c);
    PutImage(5, 61, picture.data(), kCopyPut);
    SetColor(0);
    SetTextJustify(kCenterText, kTopText);
    SetTextStyle(kTriplexFont, kHorizDir, 4);
    OutTextXY(98, 36, CardTitle(card));
    OutTextXY(98, 243, CardSubtitle(card));
    const GridPlace at = DeckPlace(c);
    PutScreen(sheet, kGap + at.column * cell_w, kGap + at.row * cell_h, ReadPalette(kFirstCardPaletteRecord + c), kLeft,
              kTop, kWidth, kHeight);
  }
  out.Write(sheet, "browser.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vestrel_contact_sheet OUT_FOLDER (run where vestrel.obj is)\n";
    return 2;
  }
  Sheets out{argv[1], {}};
  std::filesystem::create_directories(out.folder);
  try {
    platform::InstallBackend(std::make_unique<platform::HeadlessBackend>(platform::HeadlessBackend::Options{}));
    RegisterProgramFonts();
    InstallUserDriver("Svga256", [] { return 2; });
    RegisterBGIdriver(Svga256Driver());
    int driver = kDetect, mode = 0;
    InitGraph(driver, mode, "");
    CardSheets(out);
    ThumbnailSheet(out);
    ThumbnailPairSheets(out);
    ScreenSheets(out);
    BrowserSheets(out);
    CloseGraph();
  } catch (const ProgramEnd& end) {
    std::cerr << "vestrel_contact_sheet: reading vestrel.obj failed with run-time error " << end.ExitCode() << "\n";
    return 1;
  }
  for (const std::string& name : out.failed) std::cerr << "vestrel_contact_sheet: cannot write " << name << "\n";
  if (!out.failed.empty()) return 1;
  std::cout << "vestrel_contact_sheet: sheets in " << out.folder.string() << "\n";
  return 0;
}
