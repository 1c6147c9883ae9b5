#include "journal/journal_dialogs.h"

#include <string>
#include <vector>

#include "graphics/line_editor.h"
#include "graphics/modal_panel.h"
#include "graphics/widgets.h"
#include "platform/dos/cp437.h"
#include "platform/dos/hot_areas.h"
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

// "Nein" and "Ja" on their line answer as N and J, as do the two lines that name the keys,
// where the quit dialog has its answers too.
void RegisterAnswers() {
  const int half = TextWidth(QuestionLines()[2].text) / 2;
  const int split = 320 - half + TextWidth("Nein/") - TextWidth("/") / 2;
  AddHotArea({320 - half - 4, 226, split, 244}, {'N'});
  AddHotArea({split + 1, 226, 320 + half + 4, 244}, {'J'});
  AddHotArea({175, 250, 465, 270}, {'N'});
  AddHotArea({175, 271, 465, 290}, {'J'});
  SetScreenActions({KeyAction("N", "Nein"), KeyAction("J", "Ja")});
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
  RegisterAnswers();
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
