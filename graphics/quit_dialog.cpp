#include "graphics/quit_dialog.h"

#include <string>
#include <vector>

#include "deck/shared_state.h"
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
  std::vector<uint8_t> saved(ImageSize(170, 190, 470, 295));
  GetImage(170, 190, 470, 295, saved.data());
  FillBox(170, 190, 470, 295, outer_colour);
  FillBox(170, 190, 468, 294, edge_colour);
  FillBox(171, 191, 468, 294, face_colour);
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
    if (key == 13 || key == 27 || key == 'N') break;
  }
  PutImage(170, 190, saved.data(), kCopyPut);
}
