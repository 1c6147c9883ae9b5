#include "external/external_spread_screen.h"

#include <array>
#include <string>

#include "deck/current_reading.h"
#include "deck/data_file_layout.h"
#include "deck/shared_state.h"
#include "deck/spread_form_template.h"
#include "external/entry_boxes.h"
#include "graphics/display.h"
#include "graphics/widgets.h"
#include "grid/card_grid.h"
#include "grid/grid_palette.h"
#include "grid/grid_screen_controls.h"
#include "grid/grid_screen_frame.h"
#include "grid/position_map.h"
#include "platform/dos/cp437.h"
#include "platform/dos/timing.h"
#include "platform/dos/work_at_stake.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_areas.h"
#include "platform/input/keyboard.h"
#include "texts/catalogue.h"

int16_t ActivePosition = 0;

namespace {

// The template line drawn in each text row of the form, from y 60 down. Lines 1 and 2 (title,
// date and question) are left out, and the box rows are repeated so that every box is four
// text rows deep.
constexpr std::array<int, 32> kFormRowLine = {3,  4,  4,  4,  4,  5,  6,  7,  8,  9,  9,  9, 10, 11, 12, 13,
                                              13, 13, 14, 15, 16, 16, 16, 17, 18, 19, 20, 4, 4,  4,  4,  21};
constexpr int kFormTop = 60;

GridCursor EntryCursor;

int ActiveBox() { return ActivePosition + 1; }

// A card lying in the spread keeps the Selected look, under the cursor too.
GridLook LookOffCursor(CardIndex card) { return CardUsed[card] ? GridLook::Selected : GridLook::Normal; }
GridLook LookUnderCursor(CardIndex card) { return CardUsed[card] ? GridLook::Selected : GridLook::Cursor; }

void DrawSpreadForm() {
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  SetTextJustify(kLeftText, kTopText);
  SetColor(0);
  const auto& lines = SpreadFormTemplate();
  for (size_t k = 0; k < kFormRowLine.size(); ++k) {
    OutTextXY(0, kFormTop + 8 * static_cast<int>(k), lines[static_cast<size_t>(kFormRowLine[k])]);
  }
}

// The cards already placed, in the Selected look: all buttons first, then their numbers.
void DrawUsedCards() {
  for (int card = 0; card < kCardCount; ++card) {
    if (!CardUsed[card]) continue;
    const GridCellGeometry g = GridCellGeometryOf(static_cast<CardIndex>(card));
    DrawButton(g.x0, g.y0, g.x1, g.y1, 5, "", true, false);
  }
  SetTextJustify(kCenterText, kCenterText);
  SetTextStyle(kSansSerifFont, kHorizDir, 4);
  for (int card = 0; card < kCardCount; ++card) {
    if (!CardUsed[card]) continue;
    const GridCellGeometry g = GridCellGeometryOf(static_cast<CardIndex>(card));
    DrawNumberLabel(g.label_x, g.label_y, 5, 14, card, 1);
  }
}

void ChoosePosition(int position) {
  EraseActivePositionMarker(ActiveBox());
  PaintEntryBoxFrame(ActiveBox());
  ActivePosition = static_cast<int16_t>(position - 1);
}

// Puts the card into the active position, releasing the card that lay there, and moves on to
// the next position (after 10 comes 1).
void AssignCard(CardIndex card) {
  const int position = ActiveBox();
  if (const CardIndex old = Spread[position]; old >= 0) {
    DrawGridCell(old, GridLook::Normal);
    CardUsed[old] = false;
  }
  Spread[position] = card;
  CardUsed[card] = true;
  DrawGridCell(card, GridLook::Selected);
  ClearEntryBox(position);
  ShowEntryBox(position);
  Delay(250);
  PaintEntryBoxFrame(position);
  ActivePosition = static_cast<int16_t>((ActivePosition + 1) % kPositionCount);
}

void LeaveEntryCell(CardIndex card) { DrawGridCell(card, LookOffCursor(card)); }

void MoveEntryCursor(uint8_t scan_code) { MoveGridCursorFrom(EntryCursor, scan_code, LeaveEntryCell); }

void PointEntryCursorAt(CardIndex card) { PointGridCursorAt(EntryCursor, card, LeaveEntryCell); }

void PublishEntryActions() {
  SetScreenActions({KeyAction("Enter", WordsUtf8(TextKey::kActionPlaceCard), !CardUsed[EntryCursor.card]),
                    KeyAction("I", WordsUtf8(TextKey::kActionInit)), KeyAction("A", WordsUtf8(TextKey::kActionBoard)),
                    KeyAction("Esc", WordsUtf8(TextKey::kActionQuit))});
}

void ActOnKey(uint8_t key) {
  if (const int position = PositionOfDigit(key); position != 0) {
    ChoosePosition(position);
    return;
  }
  switch (key) {
    case 'I': RestoreSavedSpread(); break;
    case kKeyEnter:
    case ' ':
      // A card already lying in the spread is ignored, without a sound.
      if (!CardUsed[EntryCursor.card]) AssignCard(EntryCursor.card);
      break;
    case 0: MoveEntryCursor(ReadKey()); break;
    case 'A': ReturnToBoard(); break;
    case kKeyEsc:
    case 'X': GridQuitDialog(); break;
    default: break;
  }
}

// Applied however the screen is left, a confirmed quit included.
void LeaveExternalSpreadScreen() {
  const bool changed = Spread != SavedSpread;
  if (changed) QuestionText = Words(TextKey::kOwnSpread);
  if (Spread.Complete()) SpreadLaid = true;
  if (SpreadLaid) platform::SetWorkAtStake(true);
  // A changed spread is a reading of its own once it is complete and taken to the board;
  // until then the board shows no reading of the journal.
  if (changed && Spread.Complete() && ScreenState == kBoardScreen && !QuitRequested) {
    KeepBoardReading(true);
  } else if (changed) {
    CurrentReading = {};
  }
  FadePalette(true, CurrentPalette, kFadeSteps, kFadeDelayMs);
}

}  // namespace

void RestoreSavedSpread() {
  for (int position = 1; position <= kPositionCount; ++position) {
    const CardIndex card = Spread[position];
    if (card < 0) continue;
    DrawGridCell(card, GridLook::Normal);
    CardUsed[card] = false;
    ClearEntryBox(position);
  }
  Spread = SavedSpread;
  for (int position = 1; position <= kPositionCount; ++position) {
    const CardIndex card = Spread[position];
    if (card < 0) continue;
    CardUsed[card] = true;
    DrawGridCell(card, GridLook::Selected);
    ShowEntryBox(position);
  }
}

void BuildExternalSpreadScreen() {
  DrawGridScreenFrame(Words(TextKey::kEntryTitle));
  DrawPositionMapFrame();
  DrawPositionMap(NoMark);  // not redrawn while the spread changes here
  DrawGridButtons({{{Words(TextKey::kEntryInitCaption)}, {""}, {GridTexts().board}, {GridTexts().exit}}});
  DrawSpreadForm();
  DrawUsedCards();
  RestoreSavedSpread();
  ReadGridPalette(kGridPaletteRecord);
  FadePalette(false, CurrentPalette, kFadeSteps, kFadeDelayMs);
}

void ExternalSpreadScreen() {
  const ControlsLayer controls;
  SavedSpread = Spread;
  BuildExternalSpreadScreen();
  RegisterGridCells(PointEntryCursorAt);
  EntryCursor = GridCursor{};
  ActivePosition = 0;
  while (!QuitRequested && ScreenState == kExternalScreen) {
    DrawActivePositionMarker(ActiveBox());
    DrawCardNameBox(EntryCursor.card);
    DrawGridCell(EntryCursor.card, LookUnderCursor(EntryCursor.card));
    PublishEntryActions();
    ActOnKey(UpCase(ReadKey()));
  }
  LeaveExternalSpreadScreen();
}
