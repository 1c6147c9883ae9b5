#include "graphics/quit_dialog.h"

#include <string>
#include <vector>

#include "deck/shared_state.h"
#include "graphics/modal_panel.h"
#include "graphics/widgets.h"
#include "platform/dos/cp437.h"
#include "platform/dos/keyboard.h"
#include "platform/graph/graph.h"

namespace {

struct DialogLine {
  int y;
  std::string text;
};

const std::vector<DialogLine>& Lines() {
  static const std::vector<DialogLine> lines = {
      {200, "ACHTUNG !!!"},
      {215, "Wollen Sie das Programm wirklich beenden?"},
      {235, "Nein/Ja"},
      {260, platform::Utf8ToCp437("Drücken Sie [N] oder [Return] für \"Nein\"")},
      {280, std::string(40, ' ') + platform::Utf8ToCp437("[J] für \"Ja\"")},
  };
  return lines;
}

}  // namespace

void QuitDialog(int outer_colour, int edge_colour, int face_colour, int text_colour) {
  const SavedScreenArea saved(170, 190, 470, 295);
  DrawRaisedPanel(170, 190, 470, 295, outer_colour, edge_colour, face_colour);
  SetTextJustify(kCenterText, kCenterText);
  SetTextStyle(kSansSerifFont, kHorizDir, 4);
  for (const DialogLine& line : Lines()) DrawBoxedText(320, line.y, line.text, face_colour, text_colour);
  // Extended keys arrive as two codes, looked at one by one; none of them answers.
  for (;;) {
    const uint8_t key = UpCase(ReadKey());
    if (key == 'J') {
      QuitRequested = true;
      break;
    }
    if (key == kKeyEnter || key == kKeyEsc || key == 'N') break;
  }
  saved.PutBack();
}
