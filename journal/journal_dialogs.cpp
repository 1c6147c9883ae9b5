#include "journal/journal_dialogs.h"

#include <string>

#include "graphics/ja_nein_dialog.h"
#include "graphics/line_editor.h"
#include "graphics/widgets.h"
#include "platform/dos/cp437.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_areas.h"
#include "platform/input/keyboard.h"
#include "platform/input/screen_text.h"
#include "texts/catalogue.h"

namespace {

constexpr int kFieldColour = 15;

void SelectNoteText() {
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  SetTextJustify(kLeftText, kTopText);
}

}  // namespace

bool ConfirmDeleteReading() { return AskJaNein(Words(TextKey::kDeleteReadingQuestion), 8, 15, 7, 0); }

void DrawNote(const TReadingNote& note) {
  SelectNoteText();
  for (int i = 0; i < kNoteLines; ++i) {
    DrawEditField(kNoteX, NoteLineY(i), kNoteLineLength, note[static_cast<size_t>(i)], "", kFieldColour);
  }
}

bool EditNote(TReadingNote& note) {
  TReadingNote edited = note;
  // The editor's own layer: a tap on a row beneath neither chooses nor opens a reading now.
  const ControlsLayer editing;
  for (int i = 0; i < kNoteLines; ++i) {
    SelectNoteText();
    const std::string prompt =
        FilledWordsUtf8(TextKey::kScreenTextNoteLine, {std::to_string(i + 1), std::to_string(kNoteLines)});
    const uint8_t key = EditLine(kNoteX, NoteLineY(i), kNoteLineLength, edited[static_cast<size_t>(i)], "",
                                 kFieldColour, EmptyText::kAccepted, {{TextRole::kPrompt, prompt, {}}});
    if (key == kKeyEsc) {
      DrawNote(note);
      return false;
    }
  }
  note = edited;
  DrawNote(note);
  return true;
}
