#include "journal/journal_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "deck/current_reading.h"
#include "deck/data_file_layout.h"
#include "deck/journal.h"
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
constexpr int kQuestionY = 330;
constexpr int kNoteLabelY = 342;
constexpr int kStatusY = 404;
constexpr int kStatusLineHeight = 12;
constexpr int kProblemLines = 2;
constexpr size_t kStatusColumns = 78;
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
  const std::string& none = Words(TextKey::kJournalNoJournalKept);
  const std::string& question = Words(TextKey::kJournalQuestionLabel);
  const std::string& note = Words(TextKey::kJournalNoteLabel);
  const std::string& help1 = Words(TextKey::kJournalHelp1);
  const std::string& help2 = Words(TextKey::kJournalHelp2);
};

// The screen's words in the edition in use.
JournalTexts Texts() { return {}; }

// The screen's readings, newest first, and the cursor over them.
struct JournalView {
  std::vector<TJournalEntry> entries;
  JournalListCursor cursor;
  int merges_seen = 0;  // JournalMergeCount when the entries were read
  int Count() const { return static_cast<int>(entries.size()); }
  const TJournalEntry* Selected() const {
    return entries.empty() ? nullptr : &entries[static_cast<size_t>(cursor.selected)];
  }
};

JournalView View;

void Reload() {
  View.merges_seen = JournalMergeCount();
  View.entries = LoadJournalEntries();
  std::stable_sort(View.entries.begin(), View.entries.end(),
                   [](const TJournalEntry& a, const TJournalEntry& b) { return NewerReading(a.reading, b.reading); });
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
  OutTextXY(kListX, y, JournalRowText(View.entries[static_cast<size_t>(index)].reading));
}

void DrawStatus() {
  FillBox(4, kStatusY - 2, 635, kStatusY + kStatusLineHeight * kProblemLines + 8, kFaceColour);
  SelectListText();
  SetColor(kTextColour);
  std::vector<std::string> state;
  if (!JournalOn() && WhyNoJournal().empty()) {
    state = {Texts().off};
  } else if (!JournalOn()) {
    state = WrappedText(Texts().none + platform::Utf8ToCp437(WhyNoJournal()) + ".", kStatusColumns);
  } else if (View.entries.empty() && JournalProblem().empty()) {
    state = {Texts().empty};
  }
  // The state on the first line, the problem on those below; a state that needs more lines
  // leaves the problem fewer.
  int y = kStatusY;
  for (const std::string& line : state) {
    OutTextXY(kListX, y, line);
    y += kStatusLineHeight;
  }
  if (!JournalProblem().empty()) {
    SetColor(kProblemColour);
    y = std::max(y, kStatusY + kStatusLineHeight);
    for (const std::string& line : WrappedText(JournalProblem(), kStatusColumns)) {
      if (y > kStatusY + kStatusLineHeight * kProblemLines) break;
      OutTextXY(kListX, y, line);
      y += kStatusLineHeight;
    }
  }
}

// The selected reading's whole question, under the list.
void DrawQuestion() {
  FillBox(4, kQuestionY - 1, 635, kQuestionY + 8, kFaceColour);
  const TJournalEntry* selected = View.Selected();
  if (selected == nullptr) return;
  SelectListText();
  SetColor(kTextColour);
  OutTextXY(kListX, kQuestionY, Texts().question + ShownQuestion(selected->reading));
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
      // The index is captured by value because the handler runs after this loop has ended. It fits
      // the scroll position at registration, so every scroll must register the rows again, as
      // DrawList does.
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

void DrawList() {
  SelectListText();
  for (int row = 0; row < kJournalListRows; ++row) DrawRow(row);
  RegisterRows();
  DrawQuestion();
  const TJournalEntry* selected = View.Selected();
  DrawNote(selected ? selected->reading.note : TReadingNote{});
  DrawStatus();
}

void DrawJournalScreen() {
  // With all colours black the screen is built up unseen, and the fade at the end reveals it
  // complete.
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
  // Three bytes per entry put entry 14 at bytes 42 to 44. This must follow ReadGridPalette, which
  // loads the record over them, and precede the fade that shows them.
  std::copy(kInk.begin(), kInk.end(), CurrentPalette.begin() + 3 * kInkEntry);
  FadePalette(false, CurrentPalette, kFadeSteps, kFadeDelayMs);
}

void Reopen() {
  const TJournalEntry* selected = View.Selected();
  if (selected == nullptr) return;
  ReopenReading(selected->reading);
  SuppressStepPause = 1;
  ScreenState = kBoardScreen;
}

void EditSelectedNote() {
  const TJournalEntry* selected = View.Selected();
  if (selected == nullptr) return;
  const TJournalEntry entry = *selected;
  TReadingNote note = entry.reading.note;
  // A note confirmed as it was leaves the line as it is.
  if (!EditNote(note) || note == entry.reading.note) return;
  if (const auto changed = ChangeReadingNote(entry, note)) NoteChanged(entry.reading.id, *changed);
  Reload();
  DrawList();
}

void DeleteSelected() {
  const TJournalEntry* selected = View.Selected();
  if (selected == nullptr || !ConfirmDeleteReading()) return;
  const TJournalEntry entry = *selected;
  if (DeleteReading(entry) && CurrentReading.id == entry.reading.id) CurrentReading.id.clear();
  Reload();
  DrawList();
}

void HandleExtendedKey(uint8_t scan_code) {
  if (MovesJournalCursor(scan_code)) {
    const JournalListCursor before = View.cursor;
    MoveJournalCursor(View.cursor, scan_code, View.Count());
    // A key that changes nothing, such as Up on the first row, causes no redraw.
    if (before.selected != View.cursor.selected || before.top != View.cursor.top) DrawList();
  } else if (scan_code == kScanDel) {
    DeleteSelected();
  }
}

void HandleKey(uint8_t key) {
  switch (key) {
    // An extended key arrives as 0 followed by its scan code. The second byte must be read here,
    // or the next pass would take it for an ordinary key.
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

// The next key. A journal read in meanwhile (the page's "Tagebuch einlesen", which wakes the
// program) is shown at once.
uint8_t NextKey() {
  for (;;) {
    const bool pressed = KeyPressed();
    if (View.merges_seen != JournalMergeCount()) {
      Reload();
      DrawList();
    }
    if (pressed) return ReadKey();
    SleepUntilKeyPressed();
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
    HandleKey(UpCase(NextKey()));
  }
  FadePalette(true, CurrentPalette, kFadeSteps, kFadeDelayMs);
  View = {};
}
