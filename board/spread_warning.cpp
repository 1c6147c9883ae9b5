#include "board/spread_warning.h"

#include <array>
#include <string>

#include "graphics/modal_panel.h"
#include "graphics/widgets.h"
#include "platform/dos/cp437.h"
#include "platform/graph/graph.h"
#include "platform/input/hot_areas.h"
#include "platform/input/keyboard.h"
#include "texts/catalogue.h"

namespace {

constexpr int kLeft = 160;
constexpr int kTop = 190;
constexpr int kRight = 480;
constexpr int kBottom = 295;
constexpr int kFaceColour = 204;
constexpr int kLightEdgeColour = 215;
constexpr int kDarkEdgeColour = 83;
constexpr int kTextColour = 75;

struct WarningLine {
  int y;
  std::string text;
};

std::array<WarningLine, 6> WarningLines() {
  return {{
      {200, Words(TextKey::kWarningHeading)},
      {215, Words(TextKey::kWarningLine1)},
      {230, Words(TextKey::kWarningLine2)},
      {245, Words(TextKey::kWarningLine3)},
      {260, Words(TextKey::kWarningLine4)},
      {280, Words(TextKey::kWarningPressKey)},
  }};
}

}  // namespace

void SpreadWarning() {
  Beep();
  const SavedScreenArea saved(kLeft, kTop, kRight, kBottom);
  DrawRaisedPanel(kLeft, kTop, kRight, kBottom, kDarkEdgeColour, kLightEdgeColour, kFaceColour);
  // The board has just left these settings in force; selecting them again costs nothing
  // and keeps the panel right whoever calls it.
  SetTextStyle(kSansSerifFont, kHorizDir, 4);
  SetTextJustify(kCenterText, kCenterText);
  for (const WarningLine& line : WarningLines()) DrawBoxedText(320, line.y, line.text, kFaceColour, kTextColour);

  // The panel takes a tap as the key it asks for; a tap beside it does nothing.
  AddHotArea({kLeft, kTop, kRight, kBottom}, {' '});
  SetScreenActions({KeyAction("Space", WordsUtf8(TextKey::kActionContinue))});
  ReadKey();
  while (KeyPressed()) ReadKey();

  saved.PutBack();
}
