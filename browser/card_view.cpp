/*
 * Draws one card in the browser's look and gives the same content as screen text. A screen first
 * calls DrawCardSheetFrame and LoadBrowserDecorations, then DrawCardPicture, which needs the
 * loaded images, and DrawGeneralMeaning, which clears the ground for any meaning written under the
 * picture. The drawing functions share the graphics text settings, so their order matters.
 */
#include "browser/card_view.h"

#include <string>
#include <vector>

#include "browser/browser_state.h"
#include "deck/data_file.h"
#include "deck/data_file_layout.h"
#include "deck/meaning_text.h"
#include "deck/position_words.h"
#include "graphics/display.h"
#include "graphics/widgets.h"
#include "grid/grid_palette.h"
#include "grid/grid_screen_frame.h"
#include "platform/dos/cp437.h"
#include "platform/graph/graph.h"
#include "texts/catalogue.h"

namespace {

const std::string& PositionHeading() { return Words(TextKey::kPositionHeading); }

}  // namespace

void DrawCardSheetFrame(std::string_view title) {
  constexpr int kFaceColour = 7;
  BlackPalette.fill(0);
  SetPalette(BlackPalette);
  ReadGridPalette(kGridPaletteRecord);  // applied only by the fade-in
  DrawGridTitleBar(title);
  DrawPanel(0, 30, 639, 359, kFaceColour);
  DrawPanel(0, 360, 639, 479, kFaceColour);
}

// Both buffers get their full size first, because the read writes through plain pointers into
// them.
void LoadBrowserDecorations() {
  BrowserTitleDecoration.assign(kPictureRecordSize, 0);
  BrowserSubtitleDecoration.assign(kPictureRecordSize, 0);
  ReadDataRecord(kPictureRecordSize, kTitleDecorationRecord,
                 {BrowserTitleDecoration.data(), BrowserSubtitleDecoration.data()});
}

// Putting the decorations back wipes the previous card's two name lines, which are written over
// them.
void DrawCardPicture(CardIndex card) {
  PutImage(5, 35, BrowserTitleDecoration, kCopyPut);
  PutImage(5, 87, BrowserSubtitleDecoration, kCopyPut);

  // The only palette change of the program without a fade: the picture shows at once.
  ReadGridPalette(kFirstCardPaletteRecord + card);
  SetPalette(CurrentPalette);

  {
    // The block frees the picture buffer as soon as the image is on the screen.
    std::vector<uint8_t> picture(kPictureRecordSize);
    ReadDataRecord(kPictureRecordSize, kFirstPictureRecord + card, {picture.data()});
    PutImage(5, 61, picture, kCopyPut);
  }

  // Both names are centred on x = 98; left alignment is restored at the end for the text drawn
  // next.
  SetTextJustify(kCenterText, kTopText);
  SetTextStyle(kTriplexFont, kHorizDir, 4);
  SetColor(0);
  OutTextXY(98, 36, CardTitle(card));
  OutTextXY(98, 243, CardSubtitle(card));
  SetTextJustify(kLeftText, kTopText);
}

// Two boxes, because the free area is L-shaped: right of the picture column, and below it from y =
// 274.
void DrawGeneralMeaning(CardIndex card) {
  FillBox(192, 33, 636, 356, 7);
  FillBox(3, 274, 192, 356, 7);
  SetTextStyle(kGothicFont, kHorizDir, 4);
  SetTextJustify(kLeftText, kTopText);
  DrawMeaning(200, 35, card, 0, 0);
}

// The heading is written before any style is set here, so it takes the one left by the call
// before.
void DrawPositionMeaning(CardIndex card, int position) {
  OutTextXY(10, 275, PositionHeading() + PositionDigit(position));
  SetTextStyle(kGothicFont, kHorizDir, 4);
  SetTextJustify(kLeftText, kTopText);
  DrawMeaning(10, 295, card, position, 0);
}

// Position -1 gives two blocks, name and general meaning; position 10 gives five, with a heading
// that ends in "0".
std::vector<TextBlock> CardViewText(CardIndex card, int position) {
  std::vector<TextBlock> blocks{Cp437Block(TextRole::kCard, CardFullName(card)),
                                Cp437Block(TextRole::kMeaning, MeaningLines(card, 0))};
  if (position >= 1 && position <= kPositionCount) {
    blocks.push_back(Cp437Block(TextRole::kHeading, PositionHeading() + PositionDigit(position)));
    const std::string words = platform::Cp437ToUtf8(PositionWords(position));
    blocks.push_back({TextRole::kLabel, FilledWordsUtf8(TextKey::kScreenTextPositionWords, {words}), {}});
    blocks.push_back(Cp437Block(TextRole::kMeaning, MeaningLines(card, position)));
  }
  return blocks;
}
