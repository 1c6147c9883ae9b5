// One user's session across the board, the card browser and the external entry, run as the
// program runs, with the screen looked at whenever a key is about to be typed.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "deck/data_file_layout.h"
#include "deck/meaning_text.h"
#include "deck/shared_state.h"
#include "deck/spread_form_template.h"
#include "graphics/start_palette.h"
#include "platform/dos/cp437.h"
#include "platform/dos/timing.h"
#include "platform/graph/graph.h"
#include "platform/graph/screen.h"
#include "shell/program.h"
#include "tests/fixtures/synthetic_data_file.h"
#include "tests/test_support.h"

namespace {

using testing_support::ProgramEnvironment;
using testing_support::SyntheticPalette;
using testing_support::SyntheticPictureColour;

constexpr std::array<CardIndex, 10> kDrawn = {5, 22, 53, 77, 14, 35, 1, 2, 3, 40};

struct View {
  std::vector<uint8_t> pixels;
  std::array<uint8_t, 768> registers;
  int Pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * kScreenWidth + x]; }
};

std::string PrintedMeaning(CardIndex card, int position) {
  std::string text;
  WalkMeaning(card, position, [&](const std::string& line, bool first) {
    if (first && position > 0) text.append(position < 10 ? " " : "").append(std::to_string(position)).append(" - ");
    text += line + "\r\n";
  });
  return text;
}

class GridScreensSession : public ::testing::Test {
 protected:
  void TearDown() override { platform::SetRandomSource(nullptr); }
  ProgramEnvironment env_;
};

TEST_F(GridScreensSession, LayBrowsePrintEnterOwnSpreadAndPrintIt) {
  // The card generator gives the cards above in turn, and never the one-in-five waiver.
  testing_support::UseScriptedDraws(kDrawn);
  const std::string script =
      "M \"Wie wird mein Jahr?\" Enter "  // tokens 0..2: lay a spread
      "D 1 2 3 4 5 6 7 8 9 0 "            // 3..13: the browser, every card of the spread
      "Right Down Left Up d a "           // 14..19: browse, print the card, back to the board
      "E Up Enter Right Enter Right Enter Right Enter Right Enter Right Enter Right Enter "
      "Right Enter Right Enter Right Enter "  // 20..40: cards 64..73 by hand
      "A P Esc J";                            // 41..44: back, print the form, quit
  std::vector<View> views;
  platform::HeadlessBackend::Options options;
  options.key_script = script;
  options.record = true;
  options.at_snapshot = [&] {
    const platform::Screen& screen = platform::TheScreen();
    views.push_back({{screen.pixels.begin(), screen.pixels.end()}, screen.registers});
  };
  platform::InstallBackend(std::make_unique<platform::HeadlessBackend>(std::move(options)));

  testing::internal::CaptureStdout();
  EXPECT_EQ(RunVestrel({"-k"}), 0);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(views.size(), 45U);

  // In the browser each digit shows its card's picture in the card's own palette, while the
  // sixteen standard colours of the grid, buttons and texts stay as they were.
  for (int position = 1; position <= kPositionCount; ++position) {
    SCOPED_TRACE(position);
    const CardIndex card = kDrawn[static_cast<size_t>(position - 1)];
    const View& view = views[static_cast<size_t>(4 + position)];
    auto palette = SyntheticPalette(kFirstCardPaletteRecord + card);
    palette[7] = 30;
    EXPECT_EQ(view.registers, palette);
    EXPECT_EQ(view.Pixel(98, 150), SyntheticPictureColour(card));
    for (int e = 0; e < 16; ++e) {
      if (e == 2) continue;  // entry 2 is shown with green 30
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(view.registers[static_cast<size_t>(3 * e + i)],
                  kStandardColours[static_cast<size_t>(e)][static_cast<size_t>(i)]);
      }
    }
  }
  // Browsing with the arrows keeps the card of position 10 on view.
  EXPECT_EQ(views[18].Pixel(98, 150), SyntheticPictureColour(40));

  // The card printout (card 40 under the cursor again, position 10 chosen), then the form of
  // the own spread.
  const std::string& printed = env_.Printer().written;
  const std::string card_printout =
      SpreadFormTemplate()[1] + "\r\n\r\n" + PrintedMeaning(40, 0) + "\r\n" + PrintedMeaning(40, 10) + "\f\r\n";
  ASSERT_GE(printed.size(), card_printout.size());
  EXPECT_EQ(printed.substr(0, card_printout.size()), card_printout);
  const std::string form = printed.substr(card_printout.size());
  EXPECT_NE(form.find(platform::Utf8ToCp437("eigene Auslage")), std::string::npos);
  EXPECT_NE(form.find(PrintedMeaning(73, 10)), std::string::npos);

  for (int p = 1; p <= kPositionCount; ++p) EXPECT_EQ(Spread[p], 63 + p);
  EXPECT_TRUE(SpreadLaid);
  EXPECT_TRUE(QuitRequested);
  EXPECT_EQ(QuestionText, platform::Utf8ToCp437("eigene Auslage"));
}

}  // namespace
