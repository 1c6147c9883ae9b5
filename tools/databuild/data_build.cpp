#include "tools/databuild/data_build.h"

#include <array>
#include <optional>
#include <stdexcept>

#include "deck/cards.h"
#include "deck/data_file_layout.h"
#include "tools/databuild/art_sources.h"
#include "tools/databuild/palette_plan.h"
#include "tools/databuild/parallel.h"
#include "tools/databuild/svg_render.h"

namespace databuild {
namespace {

constexpr int kScreenWidth = kStripWidth;
constexpr int kScreenHeight = kStripHeight * kStripsPerScreen;
constexpr int kThumbnailBorder = 2;
constexpr int kTitleDecorationWidth = 185, kTitleDecorationHeight = 52;
constexpr int kSubtitleDecorationWidth = 185, kSubtitleDecorationHeight = 187;

// One picture to render: its document and how it becomes pixels.
struct RenderJob {
  const std::string* svg;
  int width, height, border;
  RgbaImage* out;
};

// An empty document of the right size: rendered, it is the plain backdrop.
std::string BlankSvg(int width, int height) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\"/>";
}

class Sources {
 public:
  explicit Sources(const DataBuildOptions& options) : options_(options) {}

  std::string Card(int card) {
    std::optional<std::string> svg = CardPictureSvg(options_.art_folder, card);
    return svg ? *svg : Missing(CardArtFile(card), kPictureSide, kPictureSide);
  }
  std::string File(const std::filesystem::path& file, int width, int height) {
    std::optional<std::string> svg = ReadArt(options_.art_folder, file);
    return svg ? *svg : Missing(file, width, height);
  }
  const std::vector<std::string>& MissingFiles() const { return missing_; }

 private:
  std::string Missing(const std::filesystem::path& file, int width, int height) {
    const std::string name = file.generic_string();
    if (missing_.empty() || missing_.back() != name) missing_.push_back(name);
    return BlankSvg(width, height);
  }
  const DataBuildOptions& options_;
  std::vector<std::string> missing_;
};

void PutImage(DataFileImage& file, uint32_t record_size, int record, int width, int height,
              const std::vector<uint8_t>& pixels) {
  if (!file.PutImage(record_size, record, MakeImageBlock(width, height, pixels))) {
    throw std::runtime_error("image " + std::to_string(record) + " does not fit its record");
  }
}

void PutStrips(DataFileImage& file, int first_record, const std::vector<uint8_t>& screen) {
  const size_t strip_bytes = static_cast<size_t>(kStripWidth) * kStripHeight;
  for (int k = 0; k < kStripsPerScreen; ++k) {
    const std::vector<uint8_t> strip(screen.begin() + static_cast<std::ptrdiff_t>(k * strip_bytes),
                                     screen.begin() + static_cast<std::ptrdiff_t>((k + 1) * strip_bytes));
    PutImage(file, kStripRecordSize, first_record + k, kStripWidth, kStripHeight, strip);
  }
}

}  // namespace

DataBuildResult BuildDataFile(const DataBuildOptions& options) {
  // The documents.
  Sources sources(options);
  std::array<std::string, kCardCount> card_svg;
  for (int c = 0; c < kCardCount; ++c) card_svg[static_cast<size_t>(c)] = sources.Card(c);
  const std::string board_svg = sources.File(kBoardArt, kScreenWidth, kScreenHeight);
  const std::string title_svg = sources.File(kTitleArt, kScreenWidth, kScreenHeight);
  const std::string closing_svg = sources.File(kClosingArt, kScreenWidth, kScreenHeight);
  const std::string title_decoration_svg =
      sources.File(kTitleDecorationArt, kTitleDecorationWidth, kTitleDecorationHeight);
  const std::string subtitle_decoration_svg =
      sources.File(kSubtitleDecorationArt, kSubtitleDecorationWidth, kSubtitleDecorationHeight);
  if (!sources.MissingFiles().empty() && !options.allow_missing_art) {
    std::string list;
    for (const std::string& name : sources.MissingFiles()) list += "\n  data/art/" + name;
    throw std::runtime_error("missing artwork:" + list);
  }

  // Rendering: the large pictures first, so that the threads finish together.
  RgbaImage board, title, closing, title_decoration, subtitle_decoration;
  std::array<RgbaImage, kCardCount> pictures, thumbnails;
  std::vector<RenderJob> renders = {
      {&board_svg, kScreenWidth, kScreenHeight, 0, &board},
      {&title_svg, kScreenWidth, kScreenHeight, 0, &title},
      {&closing_svg, kScreenWidth, kScreenHeight, 0, &closing},
      {&subtitle_decoration_svg, kSubtitleDecorationWidth, kSubtitleDecorationHeight, 0, &subtitle_decoration},
      {&title_decoration_svg, kTitleDecorationWidth, kTitleDecorationHeight, 0, &title_decoration},
  };
  for (size_t c = 0; c < kCardCount; ++c) {
    renders.push_back({&card_svg[c], kPictureSide, kPictureSide, 0, &pictures[c]});
    renders.push_back({&card_svg[c], kThumbnailWidth, kThumbnailHeight, kThumbnailBorder, &thumbnails[c]});
  }
  ParallelFor(renders.size(), options.threads, [&](size_t i) {
    const RenderJob& job = renders[i];
    *job.out = job.border ? RenderSvgFramed(*job.svg, job.width, job.height, job.border)
                          : RenderSvg(*job.svg, job.width, job.height);
    RoundToDisplay(*job.out);
  });

  // Choosing the colours: each palette on its own; the board's, the largest, first.
  std::vector<Rgb6> board_colours, title_colours, closing_colours, decoration_colours;
  std::array<std::vector<Rgb6>, kCardCount> picture_colours;
  std::vector<const RgbaImage*> board_group = {&board};
  for (const RgbaImage& t : thumbnails) board_group.push_back(&t);
  std::vector<Rgb6> interface_colours;
  for (const InterfaceColour& c : kBoardInterfaceColours) interface_colours.push_back(c.colour);
  const std::vector<Rgb6> standard = StandardColours();
  const std::vector<const RgbaImage*> decorations = {&title_decoration, &subtitle_decoration};
  const std::vector<const RgbaImage*> title_group = {&title}, closing_group = {&closing};
  ParallelFor(4 + kCardCount, options.threads, [&](size_t i) {
    switch (i) {
      case 0:
        board_colours = ChooseColours(board_group, kBoardSharedColours, interface_colours);
        break;
      case 1:
        title_colours = ChooseColours(title_group, 256);
        break;
      case 2:
        closing_colours = ChooseColours(closing_group, 256);
        break;
      case 3:
        decoration_colours = ChooseColours(decorations, kDecorationColours, standard);
        break;
      default: {
        const size_t c = i - 4;
        const RgbaImage* picture[] = {&pictures[c]};
        picture_colours[c] = ChooseColours(picture, kPictureColours);
      }
    }
  });

  // Remapping every picture onto its palette.
  const PlannedPalette board_palette = BoardPalette(board_colours);
  const PlannedPalette title_palette = ScreenPalette(title_colours);
  const PlannedPalette closing_palette = ScreenPalette(closing_colours);
  const PlannedPalette decoration_palette = DecorationPalette(decoration_colours);
  std::array<PlannedPalette, kCardCount> card_palettes;
  for (size_t c = 0; c < kCardCount; ++c) card_palettes[c] = CardPalette(decoration_colours, picture_colours[c]);
  std::vector<uint8_t> board_pixels, title_pixels, closing_pixels, title_decoration_pixels, subtitle_decoration_pixels;
  std::array<std::vector<uint8_t>, kCardCount> picture_pixels, thumbnail_pixels;
  ParallelFor(5 + 2 * kCardCount, options.threads, [&](size_t i) {
    switch (i) {
      case 0:
        board_pixels = board_palette.Remap(board);
        break;
      case 1:
        title_pixels = title_palette.Remap(title);
        break;
      case 2:
        closing_pixels = closing_palette.Remap(closing);
        break;
      case 3:
        title_decoration_pixels = decoration_palette.Remap(title_decoration);
        break;
      case 4:
        subtitle_decoration_pixels = decoration_palette.Remap(subtitle_decoration);
        break;
      default: {
        const size_t c = (i - 5) / 2;
        if ((i - 5) % 2 == 0) {
          picture_pixels[c] = card_palettes[c].Remap(pictures[c]);
        } else {
          thumbnail_pixels[c] = board_palette.Remap(thumbnails[c]);
        }
      }
    }
  });

  // Composing the file.
  DataBuildResult result;
  result.missing_art = sources.MissingFiles();
  DataFileImage& file = result.file;
  if (!file.PutDictionary(options.dictionary_stream)) {
    throw std::runtime_error("the dictionary stream (" + std::to_string(options.dictionary_stream.size()) +
                             " bytes) runs into the palettes at " + std::to_string(kDictionaryLimitBytes));
  }
  file.PutPalette(kGridPaletteRecord, GridPalette(decoration_colours));
  file.PutPalette(kBoardPaletteRecord, board_palette.record);
  for (int c = 0; c < kCardCount; ++c)
    file.PutPalette(kFirstCardPaletteRecord + c, card_palettes[static_cast<size_t>(c)].record);
  file.PutPalette(kTitlePaletteRecord, title_palette.record);
  file.PutPalette(kClosingPaletteRecord, closing_palette.record);
  for (int c = 0; c < kCardCount; ++c) {
    const auto i = static_cast<size_t>(c);
    PutImage(file, kThumbnailRecordSize, kFirstThumbnailRecord + c, kThumbnailWidth, kThumbnailHeight,
             thumbnail_pixels[i]);
    PutImage(file, kPictureRecordSize, kFirstPictureRecord + c, kPictureSide, kPictureSide, picture_pixels[i]);
  }
  PutImage(file, kPictureRecordSize, kTitleDecorationRecord, kTitleDecorationWidth, kTitleDecorationHeight,
           title_decoration_pixels);
  PutImage(file, kPictureRecordSize, kSubtitleDecorationRecord, kSubtitleDecorationWidth, kSubtitleDecorationHeight,
           subtitle_decoration_pixels);
  PutStrips(file, kBoardStripRecord, board_pixels);
  PutStrips(file, kTitleStripRecord, title_pixels);
  PutStrips(file, kClosingStripRecord, closing_pixels);
  return result;
}

}  // namespace databuild
