/*
 * Drives the card browser with scripted keys against synthetic card data and compares the pixels,
 * palette registers, shared state and printer bytes it leaves. The fixture lays a spread of ten
 * known cards, and its Run replaces the backend with a recording one, starts the browser and
 * stores a view just before each key is typed. Views are therefore indexed by keys already
 * handled: views_[0] is the opening screen, views_[1] the result of the first key. Checks on text
 * and highlights collect the coordinates of one colour inside a rectangle, while expected text is
 * drawn with the same graphics calls and compared as a set of pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "browser/browser_state.h"
#include "browser/card_browser_screen.h"
#include "browser/card_printout.h"
#include "deck/data_file_layout.h"
#include "deck/meaning_text.h"
#include "deck/shared_state.h"
#include "deck/spread_form_template.h"
#include "graphics/widgets.h"
#include "grid/grid_cursor.h"
#include "platform/dos/cp437.h"
#include "platform/graph/graph.h"
#include "platform/graph/screen.h"
#include "tests/fixtures/synthetic_data_file.h"
#include "tests/test_support.h"

namespace {

using testing_support::PixelAt;
using testing_support::ProgramEnvironment;
using testing_support::SyntheticPalette;
using testing_support::SyntheticPictureColour;

// Both corners belong to the rectangle, so its width is x1 - x0 + 1.
struct Rect {
  int x0, y0, x1, y1;
};
using Pixels = std::set<std::pair<int, int>>;

// Keeps coordinates rather than a count, so comparing two results compares shapes as well as
// amounts. Nothing is clipped: the rectangle must lie within the screen, and the vector must hold
// the whole screen row by row.
Pixels Ink(const std::vector<uint8_t>& pixels, Rect r, int colour) {
  Pixels ink;
  for (int y = r.y0; y <= r.y1; ++y) {
    for (int x = r.x0; x <= r.x1; ++x) {
      if (pixels[static_cast<size_t>(y) * kScreenWidth + x] == colour) ink.insert({x, y});
    }
  }
  return ink;
}
std::vector<uint8_t> ScreenPixels() {
  const platform::Screen& screen = platform::TheScreen();
  return {screen.pixels.begin(), screen.pixels.end()};
}
// Reads the screen as it is at the call, not a recorded view. After Run that is whatever the
// browser left behind; inside an also callback it is the screen waiting for the next key.
Pixels Ink(Rect r, int colour) { return Ink(ScreenPixels(), r, colour); }

constexpr Rect kUpperPanel{0, 30, 639, 359};
constexpr Rect kLowerPanels{0, 360, 639, 479};
// Columns 3 to 192 and rows 274 to 356 make 190 by 83 pixels, 15770 in all. The tests take that
// many pixels of colour 7 to mean that no position meaning is drawn here.
constexpr Rect kPositionMeaningArea{3, 274, 192, 356};
constexpr Rect kGeneralMeaningArea{192, 33, 636, 356};
constexpr Rect kNameTitleLine{238, 443, 327, 458};
constexpr Rect kPrintButtonFace{236, 381, 329, 397};

struct Placed {
  int x, y;
  std::string text;
  int font;
};
// What the texts leave in colour 0 on an empty screen, left/top justified, stroked fonts at
// size 4 and font 0 at size 1. Overwrites the screen.
Pixels Rendered(std::initializer_list<Placed> texts, Rect within) {
  // The ground has to differ from the text colour 0, otherwise the collected pixels would include
  // the background.
  FillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, 7);
  SetTextJustify(kLeftText, kTopText);
  SetColor(0);
  for (const Placed& t : texts) {
    SetTextStyle(t.font, kHorizDir, t.font == kDefaultFont ? 1 : 4);
    OutTextXY(t.x, t.y, t.text);
  }
  return Ink(within, 0);
}

std::string Cp437(const char* utf8) { return platform::Utf8ToCp437(utf8); }

// The screen as the user sees it while the program waits for a key.
struct View {
  std::vector<uint8_t> pixels;
  std::array<uint8_t, 768> registers;
  int Pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * kScreenWidth + x]; }
};

// The palette a card is shown with.
std::array<uint8_t, 768> CardPalette(CardIndex card) {
  // The stored record alone would not match the registers: byte 7 is expected to be 30 whatever
  // the card's record holds there.
  auto palette = SyntheticPalette(kFirstCardPaletteRecord + card);
  palette[7] = 30;
  return palette;
}

// Entry p - 1 is the card of position p: position 3 holds 53 and position 10 holds 40.
constexpr std::array<CardIndex, 10> kSpread = {5, 22, 53, 77, 14, 35, 1, 2, 3, 40};

// The environment is declared first, so it exists before SetUp touches the shared state and
// outlives the other members. A test may call Run several times; the shared state carries over
// between the calls, the recorded views do not.
class Browser : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int p = 1; p <= kPositionCount; ++p) {
      Spread[p] = kSpread[static_cast<size_t>(p - 1)];
      CardUsed[static_cast<size_t>(Spread[p])] = true;
    }
    SpreadLaid = true;
    PrintButtonShown = 1;  // as the board leaves it while the printer is ready
  }

  // Runs the browser as the main loop does, on a backend of its own (in place of the
  // environment's) that records the view at every key about to be typed, then calls also.
  void Run(const std::string& script, std::function<void()> also = {}) {
    // Without this, indexes into the views after a second Run would still reach those of the
    // first.
    views_.clear();
    platform::HeadlessBackend::Options options;
    options.key_script = script;
    options.record = true;
    // The view is stored before the extra callback runs, so the callback finds it at
    // views_.back(), and anything it paints shows up only in later views.
    options.at_snapshot = [this, also] {
      views_.push_back({ScreenPixels(), platform::TheScreen().registers});
      if (also) also();
    };
    auto backend = std::make_unique<platform::HeadlessBackend>(std::move(options));
    // The raw pointer is taken before ownership moves to the platform. It serves for reading the
    // register log after the browser has returned, and the next Run replaces it.
    backend_ = backend.get();
    platform::InstallBackend(std::move(backend));
    ScreenState = kBrowserScreen;
    CardBrowserScreen();
  }

  // Looks at the last register write only, and needs at least one to have been recorded. Fading
  // blackens the registers and not the pixels, which is why tests can still examine the screen
  // after Run.
  bool FadedOut() const { return backend_->RegisterWrites().back().registers == std::array<uint8_t, 768>{}; }

  ProgramEnvironment env_;
  platform::HeadlessBackend* backend_ = nullptr;
  std::vector<View> views_;
};

TEST_F(Browser, FirstViewShowsTheFoolWithoutPositionMeaning) {
  Run("a");
  ASSERT_EQ(views_.size(), 1U);
  const View& first = views_[0];
  EXPECT_EQ(first.registers, CardPalette(0));
  EXPECT_EQ(first.Pixel(98, 150), SyntheticPictureColour(0));
  EXPECT_EQ(first.Pixel(5, 35), 16);                                 // the title decoration
  EXPECT_EQ(first.Pixel(5, 270), 17);                                // the subtitle decoration below the picture
  EXPECT_TRUE(Ink(first.pixels, kNameTitleLine, 0).empty());         // card 0's title line is a blank
  EXPECT_FALSE(Ink(first.pixels, {238, 459, 327, 475}, 0).empty());  // "Der Narr"
  // All 15770 pixels in the background colour: no position has been chosen yet, so this area must
  // be bare.
  EXPECT_EQ(Ink(first.pixels, kPositionMeaningArea, 7).size(), 190U * 83U);
  EXPECT_FALSE(Ink(first.pixels, kGeneralMeaningArea, 0).empty());
  EXPECT_TRUE(Ink(first.pixels, kLowerPanels, 4).empty());  // no highlight in the map
  // Card 0 is under the cursor and shown: the selected face look.
  const GridCellGeometry g = GridCellGeometryOf(0);
  EXPECT_EQ(first.Pixel(g.face_x0 + 1, g.face_y1), 6);
  EXPECT_FALSE(Ink(first.pixels, {g.face_x0, g.face_y0, g.face_x1, g.face_y1}, 14).empty());

  // From here on the checks concern what the browser hands back to the main loop: the next screen,
  // the shared flags, a black palette and released decoration images.
  EXPECT_EQ(ScreenState, kBoardScreen);
  EXPECT_EQ(SuppressStepPause, 1);
  EXPECT_TRUE(FadedOut());
  EXPECT_TRUE(BrowserTitleDecoration.empty());
  EXPECT_TRUE(BrowserSubtitleDecoration.empty());
}

TEST_F(Browser, DigitZeroTakesTheCardOfPositionTen) {
  Run("0 A");
  const CardIndex card = kSpread[9];
  EXPECT_EQ(views_[1].registers, CardPalette(card));
  EXPECT_EQ(views_[1].Pixel(98, 150), SyntheticPictureColour(card));
  EXPECT_EQ(BrowserSelected, card);
  EXPECT_EQ(BrowserPosition, 10);
  EXPECT_EQ(BrowserCursor, LocateGridCell(card));
  // The map highlights the digit 0 and the list line of position 10, nothing else.
  const Pixels red = Ink(kLowerPanels, 4);
  EXPECT_FALSE(Ink({115, 374, 122, 381}, 4).empty());
  EXPECT_FALSE(Ink({130, 462, 234, 476}, 4).empty());
  // The two rectangles do not overlap, so their counts add up; equality with the total proves that
  // no other pixel of the lower panels is red.
  EXPECT_EQ(red.size(), Ink({115, 374, 122, 381}, 4).size() + Ink({130, 462, 234, 476}, 4).size());
  const Rect heading{3, 274, 636, 290};
  EXPECT_EQ(Ink(heading, 0), Rendered({{10, 275, Cp437("Bedeutung der Karte in Position 0"), kGothicFont}}, heading));
}

// The digit moves the cursor to its card as well, so the arrows start from 40 and not from card 0,
// while 40 stays the card on view.
TEST_F(Browser, ArrowsMoveOnFromATakenPositionCard) {
  Run("0 Right Up A");
  EXPECT_EQ(BrowserCursor, LocateGridCell(27));  // 40 is row 3, column 4; then 41, then 27
  EXPECT_EQ(BrowserSelected, kSpread[9]);
}

// The cursor goes 0, 1, 2, 13. views_[3] is taken with the cursor already on 13 but before Enter,
// so palette, picture and meaning must still be those of card 0, and only the name panel follows
// the cursor.
TEST_F(Browser, ArrowsMoveOnlyTheCursorAndEnterTakesItsCard) {
  Run("Right Right Down Enter A");
  ASSERT_EQ(views_.size(), 5U);
  const View& start = views_[0];
  const View& moved = views_[3];  // before Enter
  EXPECT_EQ(moved.registers, start.registers);
  EXPECT_EQ(Ink(moved.pixels, kUpperPanel, 0), Ink(start.pixels, kUpperPanel, 0));
  EXPECT_EQ(moved.Pixel(98, 150), SyntheticPictureColour(0));
  EXPECT_NE(Ink(moved.pixels, {238, 443, 327, 475}, 0), Ink(start.pixels, {238, 443, 327, 475}, 0));
  // The shown card keeps its selected face; the cards passed over are Normal again.
  const GridCellGeometry shown = GridCellGeometryOf(0);
  EXPECT_FALSE(Ink(moved.pixels, {shown.face_x0, shown.face_y0, shown.face_x1, shown.face_y1}, 14).empty());
  const GridCellGeometry passed = GridCellGeometryOf(1);
  EXPECT_EQ(moved.Pixel(passed.face_x0 + 1, passed.face_y1), 7);
  const GridCellGeometry cursor = GridCellGeometryOf(13);
  EXPECT_EQ(moved.Pixel(cursor.face_x0 + 1, cursor.face_y1), 6);

  EXPECT_EQ(views_[4].registers, CardPalette(13));
  EXPECT_EQ(BrowserSelected, 13);
  // Once Enter has put card 13 on view, card 0 loses the selected face it kept while the cursor
  // was elsewhere.
  EXPECT_EQ(views_[4].Pixel(shown.face_x0 + 1, shown.face_y1), 7);
}

// Digit 3 shows card 53 with its position, Right moves to 54, and Enter takes 54 on its own: the
// position falls back to -1, and its meaning and red marks disappear.
TEST_F(Browser, EnterAfterADigitRemovesPositionMeaningAndHighlight) {
  Run("3 Right Enter A");
  const View& with_position = views_[1];
  EXPECT_LT(Ink(with_position.pixels, kPositionMeaningArea, 7).size(), 190U * 83U);
  EXPECT_FALSE(Ink(with_position.pixels, kLowerPanels, 4).empty());
  const View& after_enter = views_[3];
  EXPECT_EQ(Ink(after_enter.pixels, kPositionMeaningArea, 7).size(), 190U * 83U);
  EXPECT_TRUE(Ink(after_enter.pixels, kLowerPanels, 4).empty());
  EXPECT_EQ(after_enter.registers, CardPalette(54));
  EXPECT_EQ(BrowserPosition, -1);
}

TEST_F(Browser, ReentryStartsAtCardZero) {
  Run("Right Down 5 Down A");
  // Guards the premise: if the first run had ended on card 0, the second could not show that the
  // cursor is reset.
  ASSERT_NE(BrowserCursor.card, 0);
  Run("A");
  EXPECT_EQ(BrowserCursor, (GridCursor{0, 0, 0}));
  EXPECT_EQ(BrowserSelected, 0);
  EXPECT_EQ(BrowserPosition, -1);
  EXPECT_EQ(views_[0].registers, CardPalette(0));
  EXPECT_TRUE(Ink(views_[0].pixels, kNameTitleLine, 0).empty());
}

// The printer and wait entries of the script produce no view; only the four Q keys and the final A
// do, hence five observations. The mark is painted after each look, so its absence at the next one
// means the button was redrawn in between.
TEST_F(Browser, PrintButtonFollowsThePrinterRedrawnOncePerChange) {
  // At every key the test checks the button and paints a mark on its face; a later redraw
  // of the button paints the mark over.
  constexpr int kMark = 99;
  auto enabled = [] { return !Ink(kPrintButtonFace, 14).empty(); };
  auto greyed = [] { return Ink(kPrintButtonFace, 14).empty() && !Ink(kPrintButtonFace, 8).empty(); };
  std::vector<std::pair<bool, bool>> seen;  // (enabled, mark still there)
  Run("Q printer=30 wait=100 Q wait=100 Q printer=90 wait=100 Q wait=100 A", [&] {
    // Must be read before the mark is painted again below, or it would be found every time.
    const bool marked = PixelAt(237, 383) == kMark;
    seen.emplace_back(enabled() && !greyed(), marked);
    PutPixel(237, 383, kMark);
  });
  ASSERT_EQ(seen.size(), 5U);
  EXPECT_EQ(seen[0], std::make_pair(true, false));
  EXPECT_EQ(seen[1], std::make_pair(false, false));  // greyed once ...
  EXPECT_EQ(seen[2], std::make_pair(false, true));   // ... and not again
  EXPECT_EQ(seen[3], std::make_pair(true, false));   // enabled once ...
  EXPECT_EQ(seen[4], std::make_pair(true, true));    // ... and not again
  EXPECT_EQ(PrintButtonShown, 1);
}

TEST_F(Browser, NoPrintoutWhileThePrinterIsOffLine) {
  Run("printer=30 wait=5 d A");
  EXPECT_TRUE(env_.Printer().written.empty());
  EXPECT_EQ(PrintButtonShown, 0);
}

// For "3 P Down A" the views are the start, card 53 with its position, the page, and the restored
// view, so the last three are before, page and after. In the second script Enter has already
// dropped the position, so no position meaning may come back.
TEST_F(Browser, PositionPageReturnsTheViewExactly) {
  struct Case {
    const char* script;  // the page is opened by the third-last key and ended by the next one
    bool position_meaning;
  };
  for (const Case& c : {Case{"3 P Down A", true}, Case{"3 Enter p F1 A", false}, Case{"Left P Esc A", false}}) {
    SCOPED_TRACE(c.script);
    Run(c.script);
    ASSERT_GE(views_.size(), 3U);
    const View& before = views_[views_.size() - 3];
    const View& page = views_[views_.size() - 2];
    const View& after = views_[views_.size() - 1];
    EXPECT_FALSE(page.pixels == before.pixels);
    EXPECT_TRUE(before.pixels == after.pixels);
    EXPECT_EQ(before.registers, after.registers);
    EXPECT_EQ(page.registers, before.registers);
    EXPECT_EQ(Ink(after.pixels, kPositionMeaningArea, 7).size() < 190U * 83U, c.position_meaning);
    // The key that ended the page reached nothing else: no move, no new page, no quit.
    EXPECT_FALSE(QuitRequested);
  }
}

TEST_F(Browser, PositionPageText) {
  std::vector<uint8_t> page;
  // The second view is the screen after P and before Enter, which is the open page. It is copied
  // because Rendered later overwrites the screen.
  Run("P Enter A", [&] {
    if (page.empty() && views_.size() == 2) page = views_.back().pixels;
  });
  ASSERT_FALSE(page.empty());
  const Rect inside{3, 33, 636, 356};
  const std::initializer_list<Placed> texts = {
      {10, 40, Cp437("Allgemeine Bedeutung der Positionen"), kGothicFont},
      // clang-format off
      {20, 68, "1", kDefaultFont}, {20, 96, "2", kDefaultFont}, {20, 124, "3", kDefaultFont},
      {20, 152, "4", kDefaultFont}, {20, 180, "5", kDefaultFont}, {20, 208, "6", kDefaultFont},
      {20, 236, "7", kDefaultFont}, {20, 264, "8", kDefaultFont}, {20, 292, "9", kDefaultFont},
      // clang-format on
      {20, 320, "0", kDefaultFont},
      {40, 63, Cp437("zeigt die momentane Lage und den Kern des Problems"), kGothicFont},
      {40, 75, Cp437("und gibt Hinweise auf seine Ursache."), kGothicFont},
      {40, 91, Cp437("deutet auf das grösste Hindernis bei der Lösung des Problems."), kGothicFont},
      {40, 119, Cp437("zeigt die Grundlagen der Situation auf"), kGothicFont},
      {40, 131, Cp437("und weist auf das, was bei der Lösung hilft."), kGothicFont},
      {40, 147, Cp437("steht für Einflüsse aus der Vergangenheit."), kGothicFont},
      {40, 175, Cp437("zeigt Ziele und mögliche Entwicklungen auf,"), kGothicFont},
      {40, 187, Cp437("weist aber auch darauf hin, was man vermeiden sollte."), kGothicFont},
      {40, 203, Cp437("steht für das, was in der Zukunft zu erwarten ist."), kGothicFont},
      {40, 231, Cp437("betrifft den Fragenden direkt und sagt ihm, was er für sich suchen soll."), kGothicFont},
      {40, 259, Cp437("bedeutet Einflüsse aus der Umgebung und Hilfe von anderen."), kGothicFont},
      {40, 287, Cp437("betrifft die Ängste des Fragenden und sagt ihm, was er meiden soll."), kGothicFont},
      {40, 315, Cp437("zeigt, wohin sich die Lage entwickeln wird und wie das Endergebnis aussehen kann."),
       kGothicFont},
  };
  EXPECT_EQ(Ink(page, inside, 0), Rendered(texts, inside));
}

// The meaning text of a card as the printer receives it.
std::string PrintedMeaning(CardIndex card, int position) {
  // Takes the lines from the program's own walk, so the print tests check order, numbering and
  // line ends rather than wording. Position 0 gives the general meaning without a number.
  std::string text;
  WalkMeaning(card, position, [&](const std::string& line, bool first) {
    // Only the first line carries the number, padded to two columns: " 1 - " but "10 - ".
    if (first && position > 0) text.append(position < 10 ? " " : "").append(std::to_string(position)).append(" - ");
    text += line + "\r\n";
  });
  return text;
}

TEST_F(Browser, CardPrintoutLines) {
  const std::string title = SpreadFormTemplate()[1] + "\r\n\r\n";
  struct Case {
    PositionIndex position;
    std::string expected;
  };
  const CardIndex card = 38;
  // The blank line after the general meaning stays even when no position meaning follows it, and
  // each printout ends with a form feed and a line end.
  const std::vector<Case> cases = {
      {-1, title + PrintedMeaning(card, 0) + "\r\n\f\r\n"},
      {1, title + PrintedMeaning(card, 0) + "\r\n" + PrintedMeaning(card, 1) + "\f\r\n"},
      {10, title + PrintedMeaning(card, 0) + "\r\n" + PrintedMeaning(card, 10) + "\f\r\n"},
  };
  BrowserCursor = LocateGridCell(card);
  BrowserSelected = 0;  // the cursor card is printed, not the one on view
  for (const Case& c : cases) {
    // The printer's bytes accumulate, so each case has to start from an empty record.
    env_.Printer().written.clear();
    BrowserPosition = c.position;
    PrintCardMeanings();
    EXPECT_EQ(env_.Printer().written, c.expected) << "position " << c.position;
  }
  EXPECT_EQ(PrintedMeaning(card, 1).substr(0, 5), " 1 - ");
  EXPECT_EQ(PrintedMeaning(card, 10).substr(0, 5), "10 - ");
}

// The card comes from the cursor and the position from the digit: 3 chooses card 53, Right moves
// to 54, and D prints 54 with the meaning for position 3.
TEST_F(Browser, KeyDPrintsTheCursorCardWithTheChosenPosition) {
  Run("3 Right D A");
  const std::string title = SpreadFormTemplate()[1] + "\r\n\r\n";
  EXPECT_EQ(env_.Printer().written, title + PrintedMeaning(54, 0) + "\r\n" + PrintedMeaning(54, 3) + "\f\r\n");
}

}  // namespace
