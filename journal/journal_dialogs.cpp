/*
 * Asks before a reading is deleted, and draws and edits a note through line fields whose position,
 * length and colour are the same in both cases.
 */
#include "journal/journal_dialogs.h"

#include <string>

#include "graphics/ja_nein_dialog.h"
#include "graphics/line_editor.h"
#include "graphics/widgets.h"
#include "platform/dos/cp437.h"
#include "platform/graph/graph.h"
#include "platform/input/keyboard.h"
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
  // Enter on a line changes only this copy, so Esc on the third line also drops what was entered
  // in the first two.
  TReadingNote edited = note;
  for (int i = 0; i < kNoteLines; ++i) {
    SelectNoteText();
    const uint8_t key = EditLine(kNoteX, NoteLineY(i), kNoteLineLength, edited[static_cast<size_t>(i)], "",
                                 kFieldColour, EmptyText::kAccepted);
    if (key == kKeyEsc) {
      // Puts the old text back over lines already edited on the screen.
      DrawNote(note);
      return false;
    }
  }
  note = edited;
  DrawNote(note);
  return true;
}
