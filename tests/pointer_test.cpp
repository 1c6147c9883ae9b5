// The pointer presses the keys a screen takes, through the hot areas the screens draw: every
// kind of area clicked in the headless backend does what its key does, and a whole reading
// by clicks and screen actions prints what the keyboard's reading prints.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "deck/shared_state.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/dos/timing.h"
#include "platform/graph/screen.h"
#include "platform/input/hot_areas.h"
#include "platform/input/key_buffer.h"
#include "platform/input/keyboard.h"
#include "platform/input/pointer.h"
#include "shell/program.h"
#include "tests/test_support.h"

namespace {

using testing_support::ProgramEnvironment;

// Five Major Arcana among them, so no warning; with the waiver the second set (one Major
// Arcanum) is laid and warned about.
constexpr std::array<CardIndex, 10> kDrawn = {5, 22, 53, 77, 14, 35, 1, 2, 3, 40};
constexpr std::array<CardIndex, 10> kFewMajors = {5, 22, 53, 77, 44, 35, 61, 62, 63, 45};

struct View {
  std::vector<uint8_t> pixels;
  std::array<uint8_t, 768> registers;
  bool operator==(const View&) const = default;
};

struct Outcome {
  std::vector<View> views;  // at each token and at the end
  std::string printed;
  int exit_code = 0;
};

Outcome RunScript(const std::string& script, bool step_pauses = false, bool with_waiver = false) {
  ProgramEnvironment env;
  testing_support::UseScriptedDraws(with_waiver ? kFewMajors : kDrawn, with_waiver ? 3 : 0);
  Outcome outcome;
  platform::HeadlessBackend::Options options;
  options.key_script = script;
  options.at_snapshot = [&] {
    const platform::Screen& screen = platform::TheScreen();
    outcome.views.push_back({{screen.pixels.begin(), screen.pixels.end()}, screen.registers});
  };
  platform::InstallBackend(std::make_unique<platform::HeadlessBackend>(std::move(options)));
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  outcome.exit_code = RunVestrelToTheEnd(step_pauses ? std::vector<std::string>{} : std::vector<std::string>{"-k"});
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  outcome.printed = env.Printer().written;
  platform::SetRandomSource(nullptr);
  return outcome;
}

const char* const kLaid = "M \"Frage\" Enter ";
const char* const kInBrowser = "M \"Frage\" Enter D ";

TEST(Pointer, EveryKindOfHotAreaDoesWhatItsKeyDoes) {
  struct Case {
    const char* what;
    std::string before;  // reaches the screen
    const char* click;
    const char* keys;  // what the click stands for; empty: it does nothing
    bool step_pauses = false;
    bool with_waiver = false;
    // Typed after the click in all three runs: the warning drains the keyboard after its key
    // and would meet the end of the script still open.
    const char* after = "";
  };
  const std::vector<Case> cases = {
      {"board: Print button", kLaid, "click=40,17", "P"},
      {"board: Details button", kLaid, "click=40,427", "D"},
      {"board: Details before any spread", "", "click=40,427", ""},
      {"board: the card of position 3", kLaid, "click=260,400", "\"D3\""},
      {"board: the name above the card of position 10", kLaid, "click=560,8", "\"D0\""},
      {"board: the table between the cards", kLaid, "click=140,300", ""},
      {"board: the pause after a laid card", "M \"Frage\" Enter ", "click=600,300", "Space", true},
      {"board: question field takes focus only", "M ", "click=200,240", ""},
      {"board: beside the question dialog", "M ", "click=10,10", ""},
      {"warning: its panel", kLaid, "click=200,280", "Space", false, true, " wait=1"},
      {"warning: beside it", kLaid, "click=10,10", "", false, true, " wait=1"},
      {"quit dialog: Nein", "Esc ", "click=300,235", "N"},
      {"quit dialog: Ja", "Esc ", "click=335,235", "J"},
      {"quit dialog: the [Return] line", "Esc ", "click=250,260", "Enter"},
      {"quit dialog: the [J] line", "Esc ", "click=400,280", "J"},
      {"quit dialog: beside it", "Esc ", "click=40,17", ""},
      {"browser: grid cell", kInBrowser, "click=430,428", "Down Down Down Right Right Right Right Enter"},
      {"browser: position map number", kInBrowser, "click=55,378", "5"},
      {"browser: list line", kInBrowser, "click=180,432", "7"},
      {"browser: Positionen button", kInBrowser, "click=280,370", "P"},
      {"browser: Drucken button", kInBrowser, "click=280,390", "D"},
      {"browser: Auslage button", kInBrowser, "click=280,410", "A"},
      {"browser: eXit button", kInBrowser, "click=280,430", "X"},
      {"browser: position page", std::string(kInBrowser) + "P ", "click=10,10", "Space"},
      {"entry: grid cell", "E ", "click=370,388", "Down Right Enter"},
      {"entry: Init button", "E Enter ", "click=280,370", "I"},
      {"entry: empty slot under Init", "E ", "click=280,390", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome clicked = RunScript(c.before + c.click + c.after, c.step_pauses, c.with_waiver);
    const Outcome typed = RunScript(c.before + c.keys + c.after, c.step_pauses, c.with_waiver);
    const Outcome neither = RunScript(c.before + c.after, c.step_pauses, c.with_waiver);
    EXPECT_EQ(clicked.exit_code, typed.exit_code);
    EXPECT_EQ(clicked.printed, typed.printed);
    ASSERT_FALSE(clicked.views.empty());
    ASSERT_FALSE(typed.views.empty());
    EXPECT_TRUE(clicked.views.back() == typed.views.back());
    // The case means something: its key changes what is shown, or it stands for nothing.
    const bool key_acts = !(typed.views.back() == neither.views.back()) || typed.printed != neither.printed ||
                          typed.exit_code != neither.exit_code;
    EXPECT_EQ(key_acts, std::string(c.keys) != "");
  }
}

TEST(Pointer, AWholeReadingByClicksAndActionsPrintsWhatTheKeyboardsPrints) {
  // Lay a spread with the pauses, open the card of position 3, choose position 7 on the map,
  // card 40 on the grid, the positions page and back, print the card, back to the board, print
  // the form, enter cards 64..73 by hand, back, print their form, quit.
  const std::string keyboard =
      "M \"Wird mein Plan gelingen?\" Enter Space Space Space Space Space Space Space Space Space "
      "\"D3\" 7 Down Down Down Right Right Right Enter P Space D A P "
      "E Up Enter Right Enter Right Enter Right Enter Right Enter Right Enter Right Enter Right Enter "
      "Right Enter Right Enter A P Esc J";
  std::string pointer =
      "action=M \"Wird mein Plan gelingen?\" action=Enter "
      "click=320,240 click=320,240 click=320,240 click=320,240 click=320,240 click=320,240 click=320,240 "
      "click=320,240 click=320,240 "
      "click=260,400 click=115,459 click=430,428 click=280,370 click=320,240 click=280,390 click=280,410 "
      "click=40,17 action=E ";
  for (int column = 0; column < 10; ++column) pointer += "click=" + std::to_string(343 + 22 * column) + ",468 ";
  pointer += "click=280,410 click=40,17 action=Esc click=335,235";

  const Outcome typed = RunScript(keyboard, true);
  const Outcome clicked = RunScript(pointer, true);
  EXPECT_EQ(typed.exit_code, 0);
  EXPECT_EQ(clicked.exit_code, 0);
  EXPECT_EQ(std::count(typed.printed.begin(), typed.printed.end(), '\f'), 3);
  EXPECT_EQ(clicked.printed, typed.printed);
  EXPECT_TRUE(QuitRequested);
  for (int p = 1; p <= kPositionCount; ++p) EXPECT_EQ(Spread[p], 63 + p);
}

TEST(Pointer, ActionsApplyOnlyWhereTheScreenSaysTheyDo) {
  struct Case {
    const char* what;
    const char* actions;
    const char* keys;
  };
  const Case cases[] = {
      {"Karten before any spread does nothing", "action=D", ""},
      {"Drucken before any spread does nothing", "action=P", ""},
      {"Karten after a spread", "action=M \"Frage\" action=Enter action=D", "M \"Frage\" Enter D"},
      {"Fertig with an empty question does nothing", "action=M action=Enter", "M"},
      {"Abbrechen", "action=M \"Frage\" action=Esc", "M \"Frage\" Esc"},
      {"an action of another screen", "action=I", ""},
      {"Eigene Auslage, then its Init and Beenden", "action=E action=Enter action=I action=Esc", "E Enter I Esc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome by_action = RunScript(c.actions);
    const Outcome typed = RunScript(c.keys);
    EXPECT_TRUE(by_action.views.back() == typed.views.back());
    EXPECT_EQ(by_action.printed, typed.printed);
  }
}

TEST(HotAreas, TheLastAreaUnderThePressWinsAndALayerHidesTheOnesBeneath) {
  testing_support::StartHeadless();
  std::vector<int> steps;
  AddHotArea({0, 0, 99, 99}, {'A'});
  AddHotArea({50, 50, 149, 149}, {0, kScanUp}, [&] { steps.push_back(1); });
  AddHotArea({200, 0, 210, 10}, {'C'});
  AddHotArea({200, 0, 210, 10}, {'R'});  // the same rectangle: replaced
  RemoveHotArea({300, 300, 301, 301});   // none there: nothing happens
  auto codes_after = [](std::vector<std::pair<int, int>> presses) {
    for (auto [x, y] : presses) {
      platform::PushPointerButton(true, x, y);
      platform::PushPointerButton(false, x, y);
    }
    platform::PushKey('z');
    std::vector<uint8_t> codes;
    for (uint8_t code = ReadKey(); code != 'z'; code = ReadKey()) codes.push_back(code);
    return codes;
  };
  EXPECT_EQ(codes_after({{10, 10}, {60, 60}, {205, 5}, {400, 400}}), (std::vector<uint8_t>{'A', 0, kScanUp, 'R'}));
  EXPECT_EQ(steps, std::vector<int>{1});
  EXPECT_TRUE(platform::PointerPresent());
  EXPECT_EQ(platform::PointerPosition().x, 400);
  {
    const ControlsLayer dialog;
    AddHotArea({90, 90, 95, 95}, {'J'});
    EXPECT_EQ(codes_after({{10, 10}, {92, 92}}), std::vector<uint8_t>{'J'});
  }
  RemoveHotArea({0, 0, 99, 99});
  EXPECT_EQ(codes_after({{10, 10}, {92, 92}}), (std::vector<uint8_t>{0, kScanUp}));
  // A key typed before a press is read before the press's keys, one typed after it after them.
  platform::PushKey('x');
  EXPECT_EQ(codes_after({{205, 5}}), (std::vector<uint8_t>{'x', 'R'}));
}

// The rectangle's corners are its own: a press on each edge and corner is inside, one a
// pixel beyond is not.
TEST(HotAreas, EveryEdgeAndCornerOfAnAreaIsInsideIt) {
  testing_support::StartHeadless();
  constexpr HotRect kArea{100, 50, 199, 89};
  AddHotArea(kArea, {'K'});
  const auto pressed = [](int x, int y) {
    platform::PushPointerButton(true, x, y);
    platform::PushPointerButton(false, x, y);
    platform::PushKey('z');
    const uint8_t first = ReadKey();
    if (first != 'z') {
      EXPECT_EQ(ReadKey(), 'z');
    }
    return first == 'K';
  };
  struct Case {
    int x;
    int y;
    bool inside;
  };
  const Case cases[] = {
      {100, 50, true}, {199, 50, true},  {100, 89, true},  {199, 89, true},   // the corners
      {150, 50, true}, {150, 89, true},  {100, 70, true},  {199, 70, true},   // the edges
      {99, 70, false}, {200, 70, false}, {150, 49, false}, {150, 90, false},  // beyond each edge
      {99, 49, false}, {200, 49, false}, {99, 90, false},  {200, 90, false},  // beyond each corner
  };
  for (const Case& c : cases) EXPECT_EQ(pressed(c.x, c.y), c.inside) << c.x << "," << c.y;
}

}  // namespace
