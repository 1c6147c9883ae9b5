#include "graphics/ja_nein_dialog.h"

#include <vector>

#include "graphics/modal_panel.h"
#include "graphics/widgets.h"
#include "platform/dos/cp437.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_areas.h"
#include "platform/input/keyboard.h"
#include "texts/catalogue.h"

namespace {

struct DialogLine {
  int y;
  std::string text;
};

std::vector<DialogLine> Lines(const std::string& question) {
  return {
      {200, Words(TextKey::kAttentionHeading)},
      {215, question},
      {235, Words(TextKey::kAnswerNo) + "/" + Words(TextKey::kAnswerYes)},
      {260, Words(TextKey::kAnswerNoHelp)},
      {280, Words(TextKey::kAnswerYesHelp)},
  };
}

// "Nein" and "Ja" (or their words in the edition in use) on their line answer as N and J, as do the two lines that name
// the keys; the areas follow the texts as drawn, centred on x 320 in the current font.
void RegisterAnswers(const std::string& answers) {
  const int half = TextWidth(answers) / 2;
  const int split = 320 - half + TextWidth(Words(TextKey::kAnswerNo) + "/") - TextWidth("/") / 2;
  AddHotArea({320 - half - 4, 226, split, 244}, {'N'});
  AddHotArea({split + 1, 226, 320 + half + 4, 244}, {'J'});
  AddHotArea({175, 250, 465, 270}, {'N'});
  AddHotArea({175, 271, 465, 290}, {'J'});
  SetScreenActions({KeyAction("N", WordsUtf8(TextKey::kActionNo)), KeyAction("J", WordsUtf8(TextKey::kActionYes))});
}

}  // namespace

bool AskJaNein(const std::string& question, int outer_colour, int edge_colour, int face_colour, int text_colour) {
  const SavedScreenArea saved(170, 190, 470, 295);
  DrawRaisedPanel(170, 190, 470, 295, outer_colour, edge_colour, face_colour);
  SetTextJustify(kCenterText, kCenterText);
  SetTextStyle(kSansSerifFont, kHorizDir, 4);
  const std::vector<DialogLine> lines = Lines(question);
  for (const DialogLine& line : lines) DrawBoxedText(320, line.y, line.text, face_colour, text_colour);
  RegisterAnswers(lines[2].text);
  // Extended keys arrive as two codes, looked at one by one; none of them answers.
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
