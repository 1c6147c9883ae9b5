#include "board/three_cards_screen.h"

#include <array>
#include <string>
#include <vector>

#include "board/question_dialog.h"
#include "board/spread_board.h"
#include "board/three_cards_form.h"
#include "deck/data_file.h"
#include "deck/data_file_layout.h"
#include "deck/shared_state.h"
#include "deck/spread_kinds.h"
#include "deck/three_cards.h"
#include "graphics/display.h"
#include "graphics/printer_ready.h"
#include "graphics/strip_screen.h"
#include "graphics/widgets.h"
#include "platform/dos/cp437.h"
#include "platform/dos/printer.h"
#include "platform/dos/work_at_stake.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_areas.h"
#include "platform/input/keyboard.h"
#include "platform/input/screen_text.h"
#include "texts/catalogue.h"

namespace {

// The words of a place stand this far above its card's top edge, over its name.
constexpr int kWordsAbove = 24;

std::string PlaceWords(int place) {
  return Words(SpreadKindPositions(SpreadKind::kThree)[static_cast<size_t>(place - 1)].words);
}

std::string PlaceLabel(int place) { return std::to_string(place) + " " + PlaceWords(place); }

void DrawThreeCardsBoard(const TReading& reading) {
  BlackPalette.fill(0);
  SetPalette(BlackPalette);
  ReadDataRecord(kPaletteRecordSize, kBoardPaletteRecord, {CurrentPalette.data()});
  DrawStripScreen(kBoardStripRecord);
  if (PrinterReady()) DrawPrintButton();

  SetTextStyle(kSansSerifFont, kHorizDir, 4);
  SetTextJustify(kCenterText, kCenterText);
  std::vector<uint8_t> thumbnail(kThumbnailRecordSize);
  DataFile file(kThumbnailRecordSize);
  // Each card lies where the cross has the position whose meanings explain it.
  for (int place = 1; place <= kThreeCardCount; ++place) {
    const CardIndex card = reading.cards[static_cast<size_t>(place - 1)];
    const auto position = static_cast<size_t>(ThreeCardsCrossPosition(place));
    const int x = BoardPosX[position];
    const int y = BoardPosY[position];
    file.Seek(kFirstThumbnailRecord + card);
    file.Read(thumbnail.data());
    PutImage(x, y, thumbnail, kCopyPut);
    SetColor(kBoardTextColour);
    OutTextXY(x + 43, y - 7, CardTitle(card));
    OutTextXY(x + 43, y + 97, CardSubtitle(card));
    // The words stand on a parchment tag of their own, as the names do on their bands, so
    // that they read on the dark table.
    const std::string label = PlaceLabel(place);
    const int half = TextWidth(label) / 2 + 5;
    FillBox(x + 43 - half, y - kWordsAbove - 8, x + 43 + half, y - kWordsAbove + 8, kBoardFaceColour);
    SetColor(kBoardDarkEdgeColour);
    Rectangle(x + 43 - half, y - kWordsAbove - 8, x + 43 + half, y - kWordsAbove + 8);
    SetColor(kBoardTextColour);
    OutTextXY(x + 43, y - kWordsAbove, label);
    // The card, its names and its words open it.
    AddHotArea({x, y - kWordsAbove - 8, x + 87, y + 104}, {static_cast<uint8_t>('0' + place)});
  }
  file.Close();
  FadePalette(false, CurrentPalette, kFadeSteps, kFadeDelayMs);
}

void PublishThreeCards(const TReading& reading) {
  std::vector<ScreenAction> actions;
  for (int place = 1; place <= kThreeCardCount; ++place)
    actions.push_back(KeyAction(std::to_string(place), platform::Cp437ToUtf8(PlaceWords(place))));
  actions.push_back(KeyAction("P", WordsUtf8(TextKey::kActionPrint), PrinterReady()));
  actions.push_back(KeyAction("Esc", WordsUtf8(TextKey::kActionBack)));
  SetScreenActions(std::move(actions));

  std::vector<TextBlock> blocks{
      Cp437Block(TextRole::kHeading, Words(TextKey::kThreeTitle)),
      {TextRole::kLabel, FilledWordsUtf8(TextKey::kScreenTextQuestion, {platform::Cp437ToUtf8(reading.question)}), {}}};
  for (int place = 1; place <= kThreeCardCount; ++place) {
    const CardIndex card = reading.cards[static_cast<size_t>(place - 1)];
    blocks.push_back(Cp437Block(TextRole::kRow, PlaceLabel(place) + ": " + CardFullName(card), std::to_string(place)));
  }
  blocks.push_back(Cp437Block(TextRole::kLabel, Words(TextKey::kThreeHelp)));
  SetScreenText(std::move(blocks));
}

}  // namespace

void AskThreeCards() {
  // The dialog writes QuestionText and QuestionConfirmed; the cross's stay as they were.
  const std::string cross_question = QuestionText;
  const bool cross_confirmed = QuestionConfirmed;
  QuestionDialog();
  const bool asked = QuestionConfirmed;
  const std::string question = QuestionText;
  QuestionText = cross_question;
  QuestionConfirmed = cross_confirmed;
  if (!asked) return;
  DrawThreeCards(question);
  // As for a cross laid: the window's host asks before it is closed.
  platform::SetWorkAtStake(true);
  ScreenState = kThreeCardsScreen;
}

void ThreeCardsScreen() {
  if (!ThreeCardsShown) {
    ScreenState = kBoardScreen;
    return;
  }
  const ControlsLayer controls;
  const TReading reading = *ThreeCardsShown;
  DrawThreeCardsBoard(reading);
  // The reading as its printed form has it, for the page's "Teilen" and the window's clipboard.
  SetReadingToShare(platform::CapturePrintout([&] { PrintThreeCardsForm(reading); }),
                    WordsUtf8(TextKey::kActionCopyAsText));
  while (!QuitRequested && ScreenState == kThreeCardsScreen) {
    PublishThreeCards(reading);
    if (!KeyPressed()) {
      WaitWhileNothingCanChange();
      continue;
    }
    const uint8_t key = UpCase(ReadKey());
    if (key >= '1' && key < '1' + kThreeCardCount) {
      ThreeCardsOpened = key - '0';
      ScreenState = kThreeCardViewScreen;
    } else if (key == 'P') {
      if (PrinterReady()) PrintThreeCardsForm(reading);
    } else if (key == 'A' || key == kKeyEsc) {
      ThreeCardsShown.reset();
      SuppressStepPause = 1;
      ScreenState = kBoardScreen;
    } else if (key == 0) {
      ReadKey();  // no extended key does anything here
    }
  }
  FadePalette(true, CurrentPalette, kFadeSteps, kFadeDelayMs);
}
