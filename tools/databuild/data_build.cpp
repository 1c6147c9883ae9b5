/*
 * Turns SVG artwork and a ready dictionary stream into the records of one data file. The phases
 * run strictly one after another, each handing a struct to the next: documents are read, rendered,
 * given palettes, remapped to palette indices and composed into records. Rendering, palette choice
 * and remapping spread their jobs over threads; each job writes only its own slot, made
 * beforehand, so no locks are needed and the order in which jobs finish does not matter. Reading
 * and composing stay on the calling thread. A second entry point renders four screens and puts two
 * of them onto palettes chosen from the other two.
 */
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

constexpr int kThumbnailBorder = 2;
constexpr int kTitleDecorationWidth = 185, kTitleDecorationHeight = 52;
constexpr int kSubtitleDecorationWidth = 185, kSubtitleDecorationHeight = 187;

// One picture to render: its document and how it becomes pixels.
struct RenderJob {
  // Borrowed, not copied: the document must outlive the job.
  const std::string* svg;
  // A border of 0 selects plain rendering, anything else the framed one.
  int width, height, border;
  RgbaImage* out;
};

// An empty document of the right size: rendered, it is the plain backdrop.
std::string BlankSvg(int width, int height) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\"/>";
}

// Reads artwork and remembers what was not there, so that one run can report every gap. Both
// readers append to the list without a lock, so they must be called from one thread.
class Sources {
 public:
  explicit Sources(const DataBuildOptions& options) : options_(options) {}

  std::string Card(int card) {
    std::optional<std::string> svg = CardPictureSvg(options_.art_folder, card);
    // The blank has the large picture's size, though the same document is later rendered as the
    // thumbnail too.
    return svg ? *svg : Missing(CardArtFile(card), kPictureSide, kPictureSide);
  }
  std::string File(const std::filesystem::path& file, int width, int height) {
    std::optional<std::string> svg = ReadArt(options_.art_folder, file);
    return svg ? *svg : Missing(file, width, height);
  }
  const std::vector<std::string>& MissingFiles() const { return missing_; }

 private:
  // Compares only with the last name noted: asking for A, A, B lists A and B, but A, B, A would
  // list A twice.
  std::string Missing(const std::filesystem::path& file, int width, int height) {
    const std::string name = file.generic_string();
    if (missing_.empty() || missing_.back() != name) missing_.push_back(name);
    return BlankSvg(width, height);
  }
  // A reference, so the options must outlive this object.
  const DataBuildOptions& options_;
  std::vector<std::string> missing_;
};

// A block that the file refuses stops the build, so a picture is never silently left out of its
// record.
void PutImage(DataFileImage& file, uint32_t record_size, int record, int width, int height,
              const std::vector<uint8_t>& pixels) {
  if (!file.PutImage(record_size, record, MakeImageBlock(width, height, pixels))) {
    throw std::runtime_error("image " + std::to_string(record) + " does not fit its record");
  }
}

// Cuts the screen into consecutive byte ranges, which gives proper strips only when a strip is as
// wide as the screen. The screen must hold at least kStripsPerScreen * strip_bytes pixels, because
// the iterators are not checked.
void PutStrips(DataFileImage& file, int first_record, const std::vector<uint8_t>& screen) {
  const size_t strip_bytes = static_cast<size_t>(kStripWidth) * kStripHeight;
  for (int k = 0; k < kStripsPerScreen; ++k) {
    const std::vector<uint8_t> strip(screen.begin() + static_cast<std::ptrdiff_t>(k * strip_bytes),
                                     screen.begin() + static_cast<std::ptrdiff_t>((k + 1) * strip_bytes));
    PutImage(file, kStripRecordSize, first_record + k, kStripWidth, kStripHeight, strip);
  }
}

// The phases of the build, each a struct of what it gives the next.

// The SVG documents, a blank one for each missing file.
struct Documents {
  std::array<std::string, kCardCount> cards;
  std::string board, title, closing, title_decoration, subtitle_decoration;
};

// Every picture rendered at its size in the file, rounded to the display's 6-bit colours.
struct Rendered {
  std::array<RgbaImage, kCardCount> pictures, thumbnails;
  RgbaImage board, title, closing, title_decoration, subtitle_decoration;
};

// The palette records and the palettes the pictures are remapped onto.
struct Palettes {
  // Only a record: no picture is remapped onto this palette here, so it needs no list of usable
  // colours.
  TPalette grid{};
  std::array<PlannedPalette, kCardCount> cards;
  // The decoration palette serves only for remapping and is not written itself; the grid and card
  // records hold the same colours at the same entries.
  PlannedPalette board, title, closing, decoration;
};

// Every picture as palette indices.
struct Remapped {
  std::array<std::vector<uint8_t>, kCardCount> pictures, thumbnails;
  std::vector<uint8_t> board, title, closing, title_decoration, subtitle_decoration;
};

// The order of the calls is also the order of names in the missing list: cards first, then the
// screens and decorations.
Documents ReadDocuments(Sources& sources) {
  Documents docs;
  for (int c = 0; c < kCardCount; ++c) docs.cards[static_cast<size_t>(c)] = sources.Card(c);
  docs.board = sources.File(kBoardArt, kScreenWidth, kScreenHeight);
  docs.title = sources.File(kTitleArt, kScreenWidth, kScreenHeight);
  docs.closing = sources.File(kClosingArt, kScreenWidth, kScreenHeight);
  docs.title_decoration = sources.File(kTitleDecorationArt, kTitleDecorationWidth, kTitleDecorationHeight);
  docs.subtitle_decoration = sources.File(kSubtitleDecorationArt, kSubtitleDecorationWidth, kSubtitleDecorationHeight);
  return docs;
}

// Must follow ReadDocuments, which fills the list, and comes before rendering so that a gap fails
// the build before the slow work starts.
void RequireAllArt(const Sources& sources, const DataBuildOptions& options) {
  if (sources.MissingFiles().empty() || options.allow_missing_art) return;
  std::string list;
  for (const std::string& name : sources.MissingFiles()) list += "\n  data/art/" + name;
  throw std::runtime_error("missing artwork:" + list);
}

// The large pictures first, so that the threads finish together.
Rendered Render(const Documents& docs, int threads) {
  // Made before the jobs, which keep pointers to its members.
  Rendered out;
  std::vector<RenderJob> renders = {
      {&docs.board, kScreenWidth, kScreenHeight, 0, &out.board},
      {&docs.title, kScreenWidth, kScreenHeight, 0, &out.title},
      {&docs.closing, kScreenWidth, kScreenHeight, 0, &out.closing},
      {&docs.subtitle_decoration, kSubtitleDecorationWidth, kSubtitleDecorationHeight, 0, &out.subtitle_decoration},
      {&docs.title_decoration, kTitleDecorationWidth, kTitleDecorationHeight, 0, &out.title_decoration},
  };
  for (size_t c = 0; c < kCardCount; ++c) {
    renders.push_back({&docs.cards[c], kPictureSide, kPictureSide, 0, &out.pictures[c]});
    // The thumbnail is drawn from the SVG again at its own size, not scaled down from the finished
    // picture.
    renders.push_back({&docs.cards[c], kThumbnailWidth, kThumbnailHeight, kThumbnailBorder, &out.thumbnails[c]});
  }
  ParallelFor(renders.size(), threads, [&](size_t i) {
    const RenderJob& job = renders[i];
    *job.out = job.border ? RenderSvgFramed(*job.svg, job.width, job.height, job.border)
                          : RenderSvg(*job.svg, job.width, job.height);
    // Done before any colour is chosen, so that planning and remapping both see what the display
    // can show. A component of 200 becomes 12727 / 255 = 49 in 6 bits, then 199 when spread back
    // to 8.
    RoundToDisplay(*job.out);
  });
  return out;
}

// Each palette's colours are chosen on their own; the board's, the largest, first.
Palettes PlanPalettes(const Rendered& art, int threads) {
  std::vector<Rgb6> board_colours, title_colours, closing_colours, decoration_colours;
  std::array<std::vector<Rgb6>, kCardCount> picture_colours;
  // The board and all thumbnails are counted together because they appear under one palette and
  // must share its entries.
  std::vector<const RgbaImage*> board_group = {&art.board};
  for (const RgbaImage& t : art.thumbnails) board_group.push_back(&t);
  std::vector<Rgb6> interface_colours;
  for (const InterfaceColour& c : kBoardInterfaceColours) interface_colours.push_back(c.colour);
  const std::vector<Rgb6> standard = StandardColours();
  const std::vector<const RgbaImage*> decorations = {&art.title_decoration, &art.subtitle_decoration};
  const std::vector<const RgbaImage*> title_group = {&art.title}, closing_group = {&art.closing};
  ParallelFor(4 + kCardCount, threads, [&](size_t i) {
    switch (i) {
      // The 12 interface colours are passed as kept: they take part in the choice but are left out
      // of the result, which holds at most 256 - 12 = 244 colours. BoardPalette puts the interface
      // colours back at their fixed entries.
      case 0: board_colours = ChooseColours(board_group, kBoardSharedColours, interface_colours); break;
      case 1: title_colours = ChooseColours(title_group, 256); break;
      case 2: closing_colours = ChooseColours(closing_group, 256); break;
      // The standard colours are kept in the same way, so none of the 32 decoration entries is
      // spent on repeating one.
      case 3: decoration_colours = ChooseColours(decorations, kDecorationColours, standard); break;
      default: {
        // The first four indices are the shared palettes, so index 4 is card 0 and index 5 is card
        // 1.
        const size_t c = i - 4;
        const RgbaImage* picture[] = {&art.pictures[c]};
        picture_colours[c] = ChooseColours(picture, kPictureColours);
      }
    }
  });

  // Assembled only after all choices are done: every card palette needs the decoration colours,
  // and the jobs finish in no fixed order.
  Palettes palettes;
  palettes.grid = GridPalette(decoration_colours);
  palettes.board = BoardPalette(board_colours);
  palettes.title = ScreenPalette(title_colours);
  palettes.closing = ScreenPalette(closing_colours);
  palettes.decoration = DecorationPalette(decoration_colours);
  for (size_t c = 0; c < kCardCount; ++c) palettes.cards[c] = CardPalette(decoration_colours, picture_colours[c]);
  return palettes;
}

// Each card picture goes onto its own palette, its thumbnail onto the board's.
Remapped Remap(const Rendered& art, const Palettes& palettes, int threads) {
  Remapped out;
  ParallelFor(5 + 2 * kCardCount, threads, [&](size_t i) {
    switch (i) {
      case 0: out.board = palettes.board.Remap(art.board); break;
      case 1: out.title = palettes.title.Remap(art.title); break;
      case 2: out.closing = palettes.closing.Remap(art.closing); break;
      case 3: out.title_decoration = palettes.decoration.Remap(art.title_decoration); break;
      case 4: out.subtitle_decoration = palettes.decoration.Remap(art.subtitle_decoration); break;
      default: {
        // After the five single images each card has two jobs, picture then thumbnail. Index 8
        // gives (8 - 5) / 2 = 1 with remainder 1: the thumbnail of card 1.
        const size_t c = (i - 5) / 2;
        if ((i - 5) % 2 == 0) {
          out.pictures[c] = palettes.cards[c].Remap(art.pictures[c]);
        } else {
          // Many jobs read the board palette at once; Remap is const and works on its own pixel
          // buffer.
          out.thumbnails[c] = palettes.board.Remap(art.thumbnails[c]);
        }
      }
    }
  });
  return out;
}

void Compose(DataFileImage& file, const std::vector<uint8_t>& dictionary_stream, const Palettes& palettes,
             const Remapped& pixels) {
  // The dictionary has a fixed limit in front of the palettes; a longer stream ends the build
  // here, before any palette or image is put in.
  if (!file.PutDictionary(dictionary_stream)) {
    throw std::runtime_error("the dictionary stream (" + std::to_string(dictionary_stream.size()) +
                             " bytes) runs into the palettes at " + std::to_string(kDictionaryLimitBytes));
  }
  file.PutPalette(kGridPaletteRecord, palettes.grid);
  file.PutPalette(kBoardPaletteRecord, palettes.board.record);
  // Palette, thumbnail and picture of a card are all found by adding the card number to a first
  // record, so the three must keep the same card order.
  for (int c = 0; c < kCardCount; ++c)
    file.PutPalette(kFirstCardPaletteRecord + c, palettes.cards[static_cast<size_t>(c)].record);
  file.PutPalette(kTitlePaletteRecord, palettes.title.record);
  file.PutPalette(kClosingPaletteRecord, palettes.closing.record);
  for (int c = 0; c < kCardCount; ++c) {
    const auto i = static_cast<size_t>(c);
    PutImage(file, kThumbnailRecordSize, kFirstThumbnailRecord + c, kThumbnailWidth, kThumbnailHeight,
             pixels.thumbnails[i]);
    PutImage(file, kPictureRecordSize, kFirstPictureRecord + c, kPictureSide, kPictureSide, pixels.pictures[i]);
  }
  // The decorations go into records of the card picture size, but their blocks are made with their
  // own width and height.
  PutImage(file, kPictureRecordSize, kTitleDecorationRecord, kTitleDecorationWidth, kTitleDecorationHeight,
           pixels.title_decoration);
  PutImage(file, kPictureRecordSize, kSubtitleDecorationRecord, kSubtitleDecorationWidth, kSubtitleDecorationHeight,
           pixels.subtitle_decoration);
  PutStrips(file, kBoardStripRecord, pixels.board);
  PutStrips(file, kTitleStripRecord, pixels.title);
  PutStrips(file, kClosingStripRecord, pixels.closing);
}

// A screen's strips as records of their own size, back to back.
void AppendStrips(std::vector<uint8_t>& out, const std::vector<uint8_t>& screen) {
  const size_t strip_bytes = static_cast<size_t>(kStripWidth) * kStripHeight;
  for (int k = 0; k < kStripsPerScreen; ++k) {
    const std::vector<uint8_t> strip(screen.begin() + static_cast<std::ptrdiff_t>(k * strip_bytes),
                                     screen.begin() + static_cast<std::ptrdiff_t>((k + 1) * strip_bytes));
    std::vector<uint8_t> block = MakeImageBlock(kStripWidth, kStripHeight, strip);
    // Must come before the resize, which would otherwise cut an oversized block short without a
    // word.
    if (block.size() > kStripRecordSize) throw std::runtime_error("a strip does not fit its record");
    // Zero padding makes every strip equally long, so strip k of a screen starts k *
    // kStripRecordSize bytes after the screen's first.
    block.resize(kStripRecordSize, 0);
    out.insert(out.end(), block.begin(), block.end());
  }
}

}  // namespace

std::vector<uint8_t> BuildEditionScreens(const DataBuildOptions& options) {
  Sources sources(options);
  // The order matters: 0 and 1 supply the palettes, 2 and 3 are the screens written out, and
  // screen 2 + i uses palette i.
  const std::string documents[] = {sources.File(kTitleArt, kScreenWidth, kScreenHeight),
                                   sources.File(kClosingArt, kScreenWidth, kScreenHeight),
                                   sources.File(kEnglishTitleArt, kScreenWidth, kScreenHeight),
                                   sources.File(kEnglishClosingArt, kScreenWidth, kScreenHeight)};
  // Checked without looking at allow_missing_art, so a gap is an error here even when that option
  // is set.
  if (!sources.MissingFiles().empty()) {
    std::string list;
    for (const std::string& name : sources.MissingFiles()) list += "\n  data/art/" + name;
    throw std::runtime_error("missing artwork:" + list);
  }
  std::array<RgbaImage, 4> art;
  ParallelFor(art.size(), options.threads, [&](size_t i) {
    art[i] = RenderSvg(documents[i], kScreenWidth, kScreenHeight);
    RoundToDisplay(art[i]);
  });
  // The German screens' palettes, chosen as BuildDataFile chooses them.
  std::array<PlannedPalette, 2> palettes;
  // A separate loop, because it reads the rendered screens and those are complete only when the
  // loop above has returned.
  ParallelFor(palettes.size(), options.threads, [&](size_t i) {
    const std::vector<const RgbaImage*> group = {&art[i]};
    palettes[i] = ScreenPalette(ChooseColours(group, 256));
  });
  std::vector<uint8_t> out;
  // Runs in order on the calling thread, since both screens append to the same buffer: art[2] on
  // palette 0, then art[3] on palette 1.
  for (size_t i = 0; i < palettes.size(); ++i) AppendStrips(out, palettes[i].Remap(art[2 + i]));
  return out;
}

DataBuildResult BuildDataFile(const DataBuildOptions& options) {
  Sources sources(options);
  const Documents docs = ReadDocuments(sources);
  RequireAllArt(sources, options);
  const Rendered art = Render(docs, options.threads);
  const Palettes palettes = PlanPalettes(art, options.threads);
  const Remapped pixels = Remap(art, palettes, options.threads);
  DataBuildResult result;
  // Can be non-empty only with allow_missing_art, as RequireAllArt has thrown otherwise.
  result.missing_art = sources.MissingFiles();
  Compose(result.file, options.dictionary_stream, palettes, pixels);
  return result;
}

}  // namespace databuild
