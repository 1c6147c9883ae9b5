#include "browser/card_view.h"

#include <string>
#include <vector>

#include "browser/browser_state.h"
#include "deck/data_file.h"
#include "deck/data_file_layout.h"
#include "deck/meaning_text.h"
#include "graphics/display.h"
#include "graphics/widgets.h"
#include "grid/grid_palette.h"
#include "platform/graph/graph.h"
#include "texts/catalogue.h"

namespace {

const std::string& PositionHeading() { return Words(TextKey::kPositionHeading); }

}  // namespace

void DrawCardPicture(CardIndex card) {
  PutImage(5, 35, BrowserTitleDecoration, kCopyPut);
  PutImage(5, 87, BrowserSubtitleDecoration, kCopyPut);

  // The only palette change of the program without a fade: the picture shows at once.
  ReadGridPalette(kFirstCardPaletteRecord + card);
  SetPalette(CurrentPalette);

  {
    std::vector<uint8_t> picture(kPictureRecordSize);
    ReadDataRecord(kPictureRecordSize, kFirstPictureRecord + card, {picture.data()});
    PutImage(5, 61, picture, kCopyPut);
  }

  SetTextJustify(kCenterText, kTopText);
  SetTextStyle(kTriplexFont, kHorizDir, 4);
  SetColor(0);
  OutTextXY(98, 36, CardTitle(card));
  OutTextXY(98, 243, CardSubtitle(card));
  SetTextJustify(kLeftText, kTopText);
}

void DrawGeneralMeaning(CardIndex card) {
  FillBox(192, 33, 636, 356, 7);
  FillBox(3, 274, 192, 356, 7);
  SetTextStyle(kGothicFont, kHorizDir, 4);
  SetTextJustify(kLeftText, kTopText);
  DrawMeaning(200, 35, card, 0, 0);
}

void DrawPositionMeaning(CardIndex card, int position) {
  OutTextXY(10, 275, PositionHeading() + PositionDigit(position));
  SetTextStyle(kGothicFont, kHorizDir, 4);
  SetTextJustify(kLeftText, kTopText);
  DrawMeaning(10, 295, card, position, 0);
}
