#include "board/spread_board.h"

#include <string_view>

#include "deck/cards.h"
#include "deck/data_file.h"
#include "deck/data_file_layout.h"
#include "deck/shared_state.h"
#include "graphics/display.h"
#include "graphics/printer_ready.h"
#include "graphics/strip_screen.h"
#include "graphics/widgets.h"
#include "platform/dos/timing.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_areas.h"
#include "platform/input/keyboard.h"
#include "texts/catalogue.h"

std::vector<uint8_t> PrintButtonBackground;

namespace {

constexpr int kButtonLabelX = 43;
constexpr int kPrintLabelY = 19;
constexpr int kDetailsLabelY = 429;

// A face of 254 with a one-pixel edge of 75 at the left and top and of 226 at the right and
// bottom: three boxes, each covering part of the one before.
void DrawButtonFace(int x1, int y1, int x2, int y2) {
  FillBox(x1, y1, x2, y2, kBoardDarkEdgeColour);
  FillBox(x1, y1, x2 - 2, y2 - 1, kBoardLightEdgeColour);
  FillBox(x1 + 1, y1 + 1, x2 - 2, y2 - 1, kBoardFaceColour);
}

void DrawPrintFace() {
  DrawButtonFace(5, 10, 80, 25);
  OutTextXY(kButtonLabelX, kPrintLabelY, Words(TextKey::kBoardPrintLabel));
  AddHotArea(kPrintButtonArea, {'P'});
}

// The label's first letter followed by blanks up to the label's length: centred on the same
// point, the letter falls on the label's first letter and the blanks draw nothing.
const std::string& PrintHotkey() { return Words(TextKey::kBoardPrintHotkey); }
const std::string& DetailsHotkey() { return Words(TextKey::kBoardDetailsHotkey); }

void SelectButtonText() {
  SetTextJustify(kCenterText, kCenterText);
  SetColor(kBoardTextColour);
  SetTextStyle(kDefaultFont, kHorizDir, 1);
}

void DrawBackground() { DrawStripScreen(kBoardStripRecord); }

void SavePrintButtonBackground() {
  PrintButtonBackground.assign(ImageSize(4, 9, 81, 26), 0);
  GetImage(4, 9, 81, 26, PrintButtonBackground.data());
}

// One key press; an extended key is read whole so that it counts as one. A tap anywhere is
// a key too.
void WaitForOneKey() {
  const ControlsLayer pause;
  AddHotArea(kWholePicture, {' '});
  SetScreenActions({KeyAction("Space", WordsUtf8(TextKey::kActionContinue))});
  if (ReadKey() == 0) ReadKey();
}

// A laid card, its names above and below it included, opens the browser on it in its place.
void RegisterCard(int position, int x, int y) {
  AddHotArea({x, y - 12, x + 87, y + 104}, {'D', static_cast<uint8_t>(PositionDigit(position))});
}

void DrawCards() {
  std::vector<uint8_t> thumbnail(kThumbnailRecordSize);
  DataFile file(kThumbnailRecordSize);
  for (int p = 1; p <= kPositionCount; ++p) {
    const CardIndex c = Spread[p];
    if (c == kNoCard) continue;
    const int x = BoardPosX[static_cast<size_t>(p)];
    const int y = BoardPosY[static_cast<size_t>(p)];
    file.Seek(kFirstThumbnailRecord + c);
    file.Read(thumbnail.data());
    PutImage(x, y, thumbnail, kCopyPut);
    RegisterCard(p, x, y);
    OutTextXY(x + 43, y - 7, CardTitle(c));
    OutTextXY(x + 43, y + 97, CardSubtitle(c));
    Delay(kCardPauseMs);
    if (StepMode && p < kPositionCount && SuppressStepPause == 0) WaitForOneKey();
  }
  file.Close();
}

}  // namespace

void DrawPrintButton() {
  SelectButtonText();
  DrawPrintFace();
  SetColor(kBoardHotkeyColour);
  OutTextXY(kButtonLabelX, kPrintLabelY, PrintHotkey());
}

void ReleasePrintButtonBackground() {
  PrintButtonBackground.clear();
  PrintButtonBackground.shrink_to_fit();
}

void DrawBoard(bool redraw) {
  if (!redraw) {
    BlackPalette.fill(0);
    SetPalette(BlackPalette);
  }
  ReadDataRecord(kPaletteRecordSize, kBoardPaletteRecord, {CurrentPalette.data()});
  DrawBackground();

  SelectButtonText();
  SavePrintButtonBackground();
  if (PrinterReady()) DrawPrintFace();
  if (SpreadLaid) {
    DrawButtonFace(5, 420, 80, 435);
    OutTextXY(kButtonLabelX, kDetailsLabelY, Words(TextKey::kBoardDetailsLabel));
    AddHotArea({5, 420, 80, 435}, {'D'});
  }
  SetColor(kBoardHotkeyColour);
  if (PrinterReady()) OutTextXY(kButtonLabelX, kPrintLabelY, PrintHotkey());
  if (SpreadLaid) OutTextXY(kButtonLabelX, kDetailsLabelY, DetailsHotkey());

  SetColor(kBoardTextColour);
  SetTextStyle(kSansSerifFont, kHorizDir, 4);
  DrawCards();

  if (!redraw) FadePalette(false, CurrentPalette, kFadeSteps, kFadeDelayMs);
}
