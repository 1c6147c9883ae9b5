#include "journal/journal_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "deck/current_reading.h"
#include "deck/data_file_layout.h"
#include "deck/journal.h"
#include "deck/reading_printout.h"
#include "deck/shared_state.h"
#include "graphics/display.h"
#include "graphics/widgets.h"
#include "grid/grid_palette.h"
#include "grid/grid_screen_controls.h"
#include "grid/grid_screen_frame.h"
#include "journal/journal_dialogs.h"
#include "journal/journal_list.h"
#include "platform/dos/cp437.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_areas.h"
#include "platform/input/keyboard.h"
#include "platform/input/screen_text.h"
#include "texts/catalogue.h"

namespace {

constexpr int kFaceColour = 7;
constexpr int kTextColour = 0;
constexpr int kSelectedFaceColour = 1;
constexpr int kSelectedTextColour = 15;
constexpr int kProblemColour = 4;
constexpr int kListX = 8;
constexpr int kListHeaderY = 36;
constexpr int kFirstRowY = 48;
constexpr int kRowPitch = 10;
constexpr int kNoteLabelY = 342;
constexpr int kStatusY = 404;
constexpr int kHelpY = 440;
// The journal draws no card grid; the editor's ink, entry 14, is a dark blue here, readable
// on the white note fields.
constexpr size_t kInkEntry = 14;
constexpr std::array<uint8_t, 3> kInk = {0, 0, 32};

struct JournalTexts {
  const std::string& title = Words(TextKey::kJournalTitle);
  const std::string& header = Words(TextKey::kJournalHeader);
  const std::string& empty = Words(TextKey::kJournalEmpty);
  const std::string& off = Words(TextKey::kJournalOff);
  const std::string& note = Words(TextKey::kJournalNoteLabel);
  const std::string& help1 = Words(TextKey::kJournalHelp1);
  const std::string& help2 = Words(TextKey::kJournalHelp2);
};

// The screen's words in the edition in use.
JournalTexts Texts() { return {}; }

// The screen's readings, newest first, and the cursor over them.
struct JournalView {
  std::vector<TReading> readings;
  JournalListCursor cursor;
  int Count() const { return static_cast<int>(readings.size()); }
  const TReading* Selected() const {
    return readings.empty() ? nullptr : &readings[static_cast<size_t>(cursor.selected)];
  }
};

JournalView View;

void Reload() {
  View.readings = LoadJournal();
  std::sort(View.readings.begin(), View.readings.end(), NewerReading);
  ClampJournalCursor(View.cursor, View.Count());
}

void SelectListText() {
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  SetTextJustify(kLeftText, kTopText);
}

void DrawRow(int row) {
  const int index = View.cursor.top + row;
  const int y = kFirstRowY + kRowPitch * row;
  const bool selected = index == View.cursor.selected && index < View.Count();
  FillBox(kListX - 4, y - 1, 635, y + 8, selected ? kSelectedFaceColour : kFaceColour);
  if (index >= View.Count()) return;
  SetColor(selected ? kSelectedTextColour : kTextColour);
  OutTextXY(kListX, y, JournalRowText(View.readings[static_cast<size_t>(index)]));
}

void DrawStatus() {
  FillBox(4, kStatusY - 2, 635, kStatusY + 20, kFaceColour);
  SelectListText();
  SetColor(kTextColour);
  if (!JournalOn()) {
    OutTextXY(kListX, kStatusY, Texts().off);
  } else if (View.readings.empty()) {
    OutTextXY(kListX, kStatusY, Texts().empty);
  }
  if (!JournalProblem().empty()) {
    SetColor(kProblemColour);
    OutTextXY(kListX, kStatusY + 12, JournalProblem().substr(0, 78));
  }
}

// A row clicked is selected and opened, as the arrows and Enter would.
void SelectRow(int index) {
  if (index == View.cursor.selected) return;
  View.cursor.selected = index;
  ClampJournalCursor(View.cursor, View.Count());
}

// The rows that show a reading are hot areas; the others are not.
void RegisterRows() {
  for (int row = 0; row < kJournalListRows; ++row) {
    const int index = View.cursor.top + row;
    const int y = kFirstRowY + kRowPitch * row;
    const HotRect rect{kListX - 4, y - 1, 635, y + 8};
    if (index < View.Count()) {
      AddHotArea(rect, {kKeyEnter}, [index] { SelectRow(index); });
    } else {
      RemoveHotArea(rect);
    }
  }
}

// The screen's keys for the action bar; only a change reaches the backend.
void PublishJournalActions() {
  const bool any = View.Count() > 0;
  // The arrows, Home and End are left to the keyboard and the rows to the pointer, so that the
  // bar stays short on a phone.
  SetScreenActions(
      {KeyAction("Enter", WordsUtf8(TextKey::kActionToTheBoard), any),
       KeyAction("N", WordsUtf8(TextKey::kActionNote), any), KeyAction("Del", WordsUtf8(TextKey::kActionDelete), any),
       KeyAction("PgUp", WordsUtf8(TextKey::kActionPageUp), any),
       KeyAction("PgDn", WordsUtf8(TextKey::kActionPageDown), any), KeyAction("Esc", WordsUtf8(TextKey::kActionBack))});
}

// The keys that select reading index from the one selected now and open it, as a tap on its
// row does.
std::string RowKeys(int index) {
  std::string keys;
  const int steps = index - View.cursor.selected;
  for (int i = 0; i < (steps < 0 ? -steps : steps); ++i) keys += steps < 0 ? "Up " : "Down ";
  return keys + "Enter";
}

// The rows shown, the chosen reading's whole question and note, the status and the keys.
void PublishJournalText() {
  std::vector<TextBlock> blocks{Cp437Block(TextRole::kHeading, Texts().title)};
  for (int row = 0; row < kJournalListRows; ++row) {
    const int index = View.cursor.top + row;
    if (index >= View.Count()) break;
    std::string words = JournalRowText(View.readings[static_cast<size_t>(index)]);
    while (words.ends_with(' ')) words.pop_back();
    blocks.push_back(Cp437Block(TextRole::kRow, words, RowKeys(index)));
  }
  if (const TReading* selected = View.Selected()) {
    blocks.push_back({TextRole::kLabel,
                      FilledWordsUtf8(TextKey::kScreenTextQuestion, {platform::Cp437ToUtf8(selected->question)}),
                      {}});
    std::string note;
    for (const std::string& line : selected->note) {
      if (line.empty()) continue;
      note += (note.empty() ? "" : "\n") + line;
    }
    if (!note.empty()) blocks.push_back(Cp437Block(TextRole::kLabel, Texts().note + " " + note));
  }
  if (!JournalOn()) {
    blocks.push_back(Cp437Block(TextRole::kMessage, Texts().off));
  } else if (View.readings.empty()) {
    blocks.push_back(Cp437Block(TextRole::kMessage, Texts().empty));
  }
  if (!JournalProblem().empty()) blocks.push_back(Cp437Block(TextRole::kMessage, JournalProblem()));
  blocks.push_back(Cp437Block(TextRole::kLabel, Texts().help1 + "\n" + Texts().help2));
  SetScreenText(std::move(blocks));
  const TReading* selected = View.Selected();
  SetReadingToShare(selected ? ReadingFormPrintout(*selected) : "", WordsUtf8(TextKey::kActionCopyAsText));
}

void DrawList() {
  SelectListText();
  for (int row = 0; row < kJournalListRows; ++row) DrawRow(row);
  RegisterRows();
  const TReading* selected = View.Selected();
  DrawNote(selected ? selected->note : TReadingNote{});
  DrawStatus();
}

void DrawJournalScreen() {
  BlackPalette.fill(0);
  SetPalette(BlackPalette);
  DrawGridTitleBar(Texts().title);
  DrawPanel(0, 30, 639, 479, kFaceColour);
  SelectListText();
  SetColor(kTextColour);
  OutTextXY(kListX, kListHeaderY, Texts().header);
  OutTextXY(kListX, kNoteLabelY, Texts().note);
  OutTextXY(kListX, kHelpY, Texts().help1);
  OutTextXY(kListX, kHelpY + 12, Texts().help2);
  DrawList();
  ReadGridPalette(kGridPaletteRecord);
  std::copy(kInk.begin(), kInk.end(), CurrentPalette.begin() + 3 * kInkEntry);
  FadePalette(false, CurrentPalette, kFadeSteps, kFadeDelayMs);
}

void Reopen() {
  const TReading* selected = View.Selected();
  if (selected == nullptr) return;
  ReopenReading(*selected);
  SuppressStepPause = 1;
  ScreenState = kBoardScreen;
}

void EditSelectedNote() {
  const TReading* selected = View.Selected();
  if (selected == nullptr) return;
  TReading reading = *selected;
  if (!EditNote(reading.note)) return;
  if (ChangeReadingNote(reading.id, reading.note)) NoteChanged(reading);
  Reload();
  DrawList();
}

void DeleteSelected() {
  const TReading* selected = View.Selected();
  if (selected == nullptr || !ConfirmDeleteReading()) return;
  const std::string id = selected->id;
  if (DeleteReading(id) && CurrentReading.id == id) CurrentReading.id.clear();
  Reload();
  DrawList();
}

void HandleExtendedKey(uint8_t scan_code) {
  if (MovesJournalCursor(scan_code)) {
    const JournalListCursor before = View.cursor;
    MoveJournalCursor(View.cursor, scan_code, View.Count());
    if (before.selected != View.cursor.selected || before.top != View.cursor.top) DrawList();
  } else if (scan_code == kScanDel) {
    DeleteSelected();
  }
}

void HandleKey(uint8_t key) {
  switch (key) {
    case 0: HandleExtendedKey(ReadKey()); break;
    case kKeyEnter: Reopen(); break;
    case 'N': EditSelectedNote(); break;
    // Esc, and A as on the other screens in this look, go back to the board.
    case kKeyEsc:
    case 'A':
      SuppressStepPause = 1;
      ScreenState = kBoardScreen;
      break;
    case 'X': GridQuitDialog(); break;
    default: break;
  }
}

}  // namespace

void JournalScreen() {
  const ControlsLayer controls;
  View = {};
  Reload();
  DrawJournalScreen();
  while (!QuitRequested && ScreenState == kJournalScreen) {
    PublishJournalActions();
    PublishJournalText();
    HandleKey(UpCase(ReadKey()));
  }
  FadePalette(true, CurrentPalette, kFadeSteps, kFadeDelayMs);
  View = {};
}
