#include "journal/journal_dialogs.h"

#include <string>
#include <vector>

#include "graphics/line_editor.h"
#include "graphics/modal_panel.h"
#include "graphics/widgets.h"
#include "platform/dos/cp437.h"
#include "platform/dos/keyboard.h"
#include "platform/graph/graph.h"

namespace {

constexpr int kFieldColour = 15;

struct QuestionLine {
  int y;
  std::string text;
};

const std::vector<QuestionLine>& QuestionLines() {
  static const std::vector<QuestionLine> lines = {
      {200, "ACHTUNG !!!"},
      {215, platform::Utf8ToCp437("Wollen Sie diese Lesung wirklich löschen?")},
      {235, "Nein/Ja"},
      {260, platform::Utf8ToCp437("Drücken Sie [N] oder [Return] für \"Nein\"")},
      {280, std::string(40, ' ') + platform::Utf8ToCp437("[J] für \"Ja\"")},
  };
  return lines;
}

void SelectNoteText() {
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  SetTextJustify(kLeftText, kTopText);
}

}  // namespace

bool ConfirmDeleteReading() {
  const SavedScreenArea saved(170, 190, 470, 295);
  DrawRaisedPanel(170, 190, 470, 295, 8, 15, 7);
  SetTextJustify(kCenterText, kCenterText);
  SetTextStyle(kSansSerifFont, kHorizDir, 4);
  for (const QuestionLine& line : QuestionLines()) DrawBoxedText(320, line.y, line.text, 7, 0);
  bool yes = false;
  for (;;) {
    const uint8_t key = UpCase(ReadKey());
    if (key == 'J') {
      yes = true;
      break;
    }
    if (key == kKeyEnter || key == kKeyEsc || key == 'N') break;
  }
  saved.PutBack();
  return yes;
}

void DrawNote(const TReadingNote& note) {
  SelectNoteText();
  for (int i = 0; i < kNoteLines; ++i) {
    DrawEditField(kNoteX, NoteLineY(i), kNoteLineLength, note[static_cast<size_t>(i)], "", kFieldColour);
  }
}

bool EditNote(TReadingNote& note) {
  TReadingNote edited = note;
  for (int i = 0; i < kNoteLines; ++i) {
    SelectNoteText();
    const uint8_t key = EditLine(kNoteX, NoteLineY(i), kNoteLineLength, edited[static_cast<size_t>(i)], "",
                                 kFieldColour, EmptyText::kAccepted);
    if (key == kKeyEsc) {
      DrawNote(note);
      return false;
    }
  }
  note = edited;
  DrawNote(note);
  return true;
}
