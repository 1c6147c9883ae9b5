/*
 * Drives the screen for entering a spread by hand with scripted keys and checks the shared state
 * and the pixels it leaves. Run installs a recording backend, which copies the screen before each
 * key, and then calls ExternalSpreadScreen until it returns. So views_[0] shows the screen before
 * the first key and the last view the one before the final key; later drawing is read from the
 * live screen. Pixel tests compare sets of coordinates in one colour, which makes them independent
 * of the background.
 */
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "deck/data_file_layout.h"
#include "deck/shared_state.h"
#include "external/entry_boxes.h"
#include "external/external_spread_screen.h"
#include "graphics/widgets.h"
#include "grid/grid_cursor.h"
#include "platform/dos/cp437.h"
#include "platform/graph/graph.h"
#include "platform/graph/screen.h"
#include "tests/fixtures/synthetic_data_file.h"
#include "tests/test_support.h"

namespace {

using testing_support::ProgramEnvironment;

// Both corners belong to the rectangle, so a width is x1 - x0 + 1.
struct Rect {
  int x0, y0, x1, y1;
  bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};
using Pixels = std::set<std::pair<int, int>>;
using Screen = std::vector<uint8_t>;

// Returns a copy, which stays as it is when the program draws on.
Screen ScreenPixels() { return {platform::TheScreen().pixels.begin(), platform::TheScreen().pixels.end()}; }
int Pixel(const Screen& s, int x, int y) { return s[static_cast<size_t>(y) * kScreenWidth + x]; }
Pixels Ink(const Screen& s, Rect r, int colour) {
  Pixels ink;
  for (int y = r.y0; y <= r.y1; ++y) {
    for (int x = r.x0; x <= r.x1; ++x) {
      if (Pixel(s, x, y) == colour) ink.insert({x, y});
    }
  }
  return ink;
}

// The inside of an entry box, 142 columns by 31 rows, without its frame. The coordinate tables are
// indexed by the position number itself, from 1 to 10, while kDrawn starts at 0.
Rect ClearingRect(int position) {
  const int x = EntryBoxX[static_cast<size_t>(position)];
  const int y = EntryBoxY[static_cast<size_t>(position)];
  return {x + 1, y + 1, x + 142, y + 31};
}

// What a box shows for a card: its number right-aligned in two places and its full name,
// both centred in the box, rendered on an empty screen (which is overwritten).
Pixels BoxText(int position, const std::string& number, const std::string& name) {
  const int x = EntryBoxX[static_cast<size_t>(position)];
  const int y = EntryBoxY[static_cast<size_t>(position)];
  // A fill in colour 7 leaves no other pixels of colour 0, so the ink found afterwards is the text
  // alone. Copy the screen under test before calling this.
  FillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, 7);
  SetTextStyle(kSansSerifFont, kHorizDir, 4);
  SetTextJustify(kCenterText, kTopText);
  SetColor(0);
  OutTextXY(x + 71, y + 1, number);
  OutTextXY(x + 71, y + 16, name);
  return Ink(ScreenPixels(), ClearingRect(position), 0);
}

// Probes one pixel on the top edge and one on the right edge of the grid cell. LooksNormal probes
// the same top pixel for colour 15 instead of 13, so a card can never pass both.
bool LooksSelected(const Screen& s, CardIndex card) {
  const GridCellGeometry g = GridCellGeometryOf(card);
  return Pixel(s, g.x0 + 5, g.y0) == 13 && Pixel(s, g.x1, g.y0 + 5) == 8;
}
bool LooksNormal(const Screen& s, CardIndex card) {
  const GridCellGeometry g = GridCellGeometryOf(card);
  return Pixel(s, g.x0 + 5, g.y0) == 15 && Pixel(s, g.face_x0 + 1, g.face_y1) == 7;
}

// Entry 0 is the card for position 1. Card 0, where the grid cursor starts, is left out so that a
// first Enter changes the spread, while cards 1 to 3 are taken.
constexpr std::array<CardIndex, 10> kDrawn = {5, 22, 53, 77, 14, 35, 1, 2, 3, 40};

// Key sequences: "Enter" n times with the cursor moving right in between.
std::string FillNext(int count) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += i == 0 ? "Enter" : " Right Enter";
  return keys;
}

class ExternalEntry : public ::testing::Test {
 protected:
  // Sets flags but clears none, so a test that calls it repeatedly has to clear CardUsed in
  // between.
  void LayDrawnSpread() {
    for (int p = 1; p <= kPositionCount; ++p) {
      Spread[p] = kDrawn[static_cast<size_t>(p - 1)];
      CardUsed[static_cast<size_t>(Spread[p])] = true;
    }
    SpreadLaid = true;
    QuestionText = "Wie wird es?";
  }

  // Runs the screen as the main loop does, on a backend of its own (in place of the
  // environment's) that keeps the screen at every key about to be typed.
  void Run(const std::string& script) {
    views_.clear();
    platform::HeadlessBackend::Options options;
    options.key_script = script;
    options.record = true;
    options.at_snapshot = [this] { views_.push_back(ScreenPixels()); };
    auto backend = std::make_unique<platform::HeadlessBackend>(std::move(options));
    // The plain pointer is taken before ownership moves to the platform, and it is good only until
    // another backend is installed, such as by the next Run.
    backend_ = backend.get();
    platform::InstallBackend(std::move(backend));
    ScreenState = kExternalScreen;
    ExternalSpreadScreen();
  }

  // Looks at the palette registers, 256 entries of three components, and not at pixels. Fading out
  // blackens the palette, so the drawn picture can still be read afterwards.
  bool FadedOut() const { return backend_->RegisterWrites().back().registers == std::array<uint8_t, 768>{}; }

  // Checks both directions: a card in the spread must be flagged, and a card that was replaced
  // must not stay flagged.
  void ExpectFlagsMatchSpread() {
    for (int card = 0; card < kCardCount; ++card) {
      bool lies = false;
      for (int p = 1; p <= kPositionCount; ++p) lies = lies || Spread[p] == card;
      EXPECT_EQ(CardUsed[static_cast<size_t>(card)], lies) << "card " << card;
    }
  }

  ProgramEnvironment env_;
  platform::HeadlessBackend* backend_ = nullptr;
  std::vector<Screen> views_;
};

TEST_F(ExternalEntry, FirstVisitShowsAnEmptyFormAndLeavesTheFlagsAlone) {
  QuestionText = "vorher";
  Run("i a");
  ASSERT_EQ(views_.size(), 2U);
  for (int p = 1; p <= kPositionCount; ++p) EXPECT_TRUE(Ink(views_[0], ClearingRect(p), 0).empty()) << p;
  EXPECT_TRUE(Ink(views_[0], {332, 360, 639, 479}, 5).empty());  // no Selected button
  EXPECT_TRUE(views_[0] == views_[1]);                           // I changed nothing
  EXPECT_EQ(QuestionText, "vorher");
  EXPECT_FALSE(SpreadLaid);
  EXPECT_EQ(ScreenState, kBoardScreen);
  EXPECT_EQ(SuppressStepPause, 1);
  EXPECT_TRUE(FadedOut());
  EXPECT_EQ(backend_->RegisterWrites()[19].registers, [] {
    auto palette = testing_support::SyntheticPalette(kGridPaletteRecord);
    palette[7] = 30;
    return palette;
  }());  // the last step of the fade-in shows the grid palette with entry 2's green at 30
}

// The second view is taken after Enter and before A, so it shows the swap: card 5 is drawn as free
// again and card 0 as selected. Box 2 was not touched and proves that the existing spread is drawn
// on entry.
TEST_F(ExternalEntry, DrawnSpreadAppearsAndAReplacedCardIsReleased) {
  LayDrawnSpread();
  Run("Enter A");  // card 0 into position 1, where card 5 lay
  const Screen& start = views_[0];
  for (const CardIndex card : kDrawn) EXPECT_TRUE(LooksSelected(start, card)) << card;
  const Screen& after = views_[1];
  EXPECT_TRUE(LooksNormal(after, 5));
  EXPECT_TRUE(LooksSelected(after, 0));
  EXPECT_FALSE(CardUsed[5]);
  EXPECT_EQ(Spread[1], 0);
  ExpectFlagsMatchSpread();
  EXPECT_EQ(QuestionText, platform::Utf8ToCp437("eigene Auslage"));
  EXPECT_TRUE(SpreadLaid);
  // The boxes show the cards; compared on the last screen, after the screen has gone.
  const Screen last = ScreenPixels();
  EXPECT_EQ(Ink(last, ClearingRect(1), 0), BoxText(1, " 0", "Der Narr"));
  EXPECT_EQ(Ink(last, ClearingRect(2), 0), BoxText(2, "22", platform::Utf8ToCp437("König der Stäbe")));
}

// What counts is the spread on leaving compared with the one on entry, not whether keys changed it
// on the way. The first script puts card 0 into position 1, chooses that position again, moves
// five cards right and puts card 5 back. The others restore with I, in upper and lower case; in
// the last one, Enter on card 1 meets a card already in the spread.
TEST_F(ExternalEntry, ASpreadBroughtBackLeavesTheQuestionAlone) {
  for (const char* script : {"Enter 1 Right Right Right Right Right Enter A",  // 0 into 1, then 5 again
                             "Enter Down Down Enter I A", "Enter Right Enter i a"}) {
    SCOPED_TRACE(script);
    LayDrawnSpread();
    Run(script);
    for (int p = 1; p <= kPositionCount; ++p) EXPECT_EQ(Spread[p], kDrawn[static_cast<size_t>(p - 1)]);
    ExpectFlagsMatchSpread();
    EXPECT_EQ(QuestionText, "Wie wird es?");
    // Flags are cleared so that each script starts with those of the drawn spread alone.
    CardUsed.fill(false);
  }
}

TEST_F(ExternalEntry, RestoringRedrawsGridAndBoxes) {
  LayDrawnSpread();
  Run("Enter Down Down Enter I A");
  const Screen& before = views_[0];
  const Screen& restored = views_.back();
  EXPECT_TRUE(LooksSelected(restored, 5));
  EXPECT_TRUE(LooksNormal(restored, 0));
  for (int p = 1; p <= kPositionCount; ++p) {
    EXPECT_EQ(Ink(restored, ClearingRect(p), 0), Ink(before, ClearingRect(p), 0)) << "box " << p;
  }
}

// Card 0 goes into position 10 and the choice wraps to position 1, which takes card 1.
// ActivePosition counts from 0, so the final value 1 means position 2.
TEST_F(ExternalEntry, ZeroChoosesPositionTenWhichWrapsToOne) {
  Run("0 Enter Right Enter A");
  EXPECT_EQ(Spread[10], 0);
  EXPECT_EQ(Spread[1], 1);
  EXPECT_EQ(ActivePosition, 1);
}

// After card 0 has gone into position 1, that position is chosen again, and neither Enter nor
// Space takes the card a second time. ActivePosition stays 0, meaning position 1, and the refusal
// makes no sound.
TEST_F(ExternalEntry, ACardInTheSpreadIsNotTakenTwice) {
  Run("Enter 1 Enter Space A");
  EXPECT_EQ(Spread[1], 0);
  EXPECT_EQ(Spread[2], kNoCard);
  EXPECT_EQ(ActivePosition, 0);
  EXPECT_TRUE(backend_->Tones().empty());
}

// Nine cards already change the question text, but only ten make the spread complete and laid. The
// reset keeps the first run's cards out of the second, and the clock checked at the end belongs to
// the second run's backend.
TEST_F(ExternalEntry, OnlyACompleteSpreadCountsAsLaid) {
  struct Case {
    int cards;
    bool laid;
  };
  for (const Case c : {Case{9, false}, Case{10, true}}) {
    SCOPED_TRACE(c.cards);
    ResetSharedState();
    Run(FillNext(c.cards) + " A");
    EXPECT_EQ(SpreadLaid, c.laid);
    EXPECT_EQ(Spread.Complete(), c.laid);
    EXPECT_EQ(QuestionText, platform::Utf8ToCp437("eigene Auslage"));
  }
  // Each card waits a quarter of a second in its box before the next position is chosen.
  EXPECT_GE(backend_->VirtualMs(), 10U * 250U);
}

// The x asks to quit and J confirms. Leaving this way must still mark the spread, set the question
// and fade out, just as leaving with A does.
TEST_F(ExternalEntry, AConfirmedQuitStillAppliesTheExitSteps) {
  Run(FillNext(10) + " x J");
  EXPECT_TRUE(QuitRequested);
  EXPECT_TRUE(SpreadLaid);
  EXPECT_EQ(QuestionText, platform::Utf8ToCp437("eigene Auslage"));
  EXPECT_TRUE(FadedOut());
}

// The cursor stays on card 7 after Enter, so the three Downs start from there while position 2 is
// waiting. Single-digit numbers carry a leading space, which shifts the centred text.
TEST_F(ExternalEntry, NumbersAndNamesInTheBoxes) {
  // Card 7, then down through 18 and 31 to 45.
  Run("Right Right Right Right Right Right Right Enter Down Down Down Enter A");
  ASSERT_EQ(Spread[1], 7);
  ASSERT_EQ(Spread[2], 45);
  const Screen last = ScreenPixels();
  EXPECT_EQ(Ink(last, ClearingRect(1), 0), BoxText(1, " 7", "Der Wagen"));
  EXPECT_EQ(Ink(last, ClearingRect(2), 0), BoxText(2, "45", platform::Utf8ToCp437("Fünf der Kelche")));
}

// Nine keys give nine views, each showing the position chosen before its key. Enter moves on by
// one, as in 3 to 4, a digit jumps, and 0 means position 10. The form's lines must be identical in
// all views, which shows that drawing and erasing the marker does not damage them.
TEST_F(ExternalEntry, TheActivePositionMarkerStaysInsideItsBox) {
  Run("Enter Right 7 3 Enter Right Enter 0 A");
  // The active position at each key.
  const std::vector<int> active = {1, 2, 2, 7, 3, 4, 4, 5, 10};
  ASSERT_EQ(views_.size(), active.size());
  // The form's lines: the ink of the upper panel outside the box interiors.
  auto form_lines = [](const Screen& s) {
    Pixels ink = Ink(s, {0, 30, 639, 359}, 0);
    std::erase_if(ink, [](const auto& p) {
      for (int q = 1; q <= kPositionCount; ++q) {
        if (ClearingRect(q).Contains(p.first, p.second)) return true;
      }
      return false;
    });
    return ink;
  };
  const Pixels lines = form_lines(views_[0]);
  // Guards against comparing empty sets, which would be equal and prove nothing.
  EXPECT_GT(lines.size(), 1000U);
  for (size_t i = 0; i < views_.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(form_lines(views_[i]), lines);
    // Colour 4 is the marker. It must be present in each view and lie wholly inside the active
    // box, so a marker left behind in an earlier box fails here.
    const Pixels red = Ink(views_[i], {0, 30, 639, 359}, 4);
    EXPECT_FALSE(red.empty());
    for (const auto& p : red) EXPECT_TRUE(ClearingRect(active[i]).Contains(p.first, p.second));
  }
}

}  // namespace
