#include "board/question_dialog.h"

#include <string>

#include "board/spread_board.h"
#include "deck/shared_state.h"
#include "graphics/line_editor.h"
#include "graphics/modal_panel.h"
#include "graphics/widgets.h"
#include "platform/graph/graph.h"
#include "platform/input/keyboard.h"
#include "texts/catalogue.h"

namespace {

constexpr int kLeft = 70;
constexpr int kTop = 210;
constexpr int kRight = 570;
constexpr int kBottom = 250;
constexpr int kFieldX = 77;
constexpr int kFieldY = 218;

}  // namespace

void QuestionDialog() {
  const SavedScreenArea saved(kLeft, kTop, kRight, kBottom);

  FillBox(kLeft + 1, kTop + 1, kRight - 1, kBottom - 1, kBoardFaceColour);
  SetColor(kBoardLightEdgeColour);
  Rectangle(kLeft, kTop, kRight, kBottom);
  Rectangle(kLeft + 2, kTop + 2, kRight - 2, kBottom - 2);
  SetColor(kBoardDarkEdgeColour);
  Line(72, 212, 568, 212);
  Line(72, 212, 72, 248);
  Line(71, 250, 570, 250);
  Line(570, 211, 570, 250);

  SetColor(kBoardTextColour);
  SetTextJustify(kLeftText, kTopText);
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  OutTextXY(80, 218, Words(TextKey::kQuestionPrompt));

  // Every question starts empty; the edits go to a copy, so that Esc cannot replace the
  // question of the spread on the board with one it was never laid for.
  std::string question;
  DrawEditField(kFieldX, kFieldY, kQuestionLength, question, "", kBoardFaceColour);
  QuestionConfirmed = EditLine(kFieldX, kFieldY, kQuestionLength, question, "", kBoardFaceColour) == kKeyEnter;
  if (QuestionConfirmed) QuestionText = question;

  saved.PutBack();
}
