#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/headless/key_script.h"
#include "platform/dos/termination.h"
#include "platform/input/keyboard.h"
#include "tests/test_support.h"

namespace {

using platform::KeyScriptError;
using platform::KeyToken;
using platform::ParseKeyScript;

std::vector<uint8_t> Codes(const KeyToken& token) { return token.bytes; }

TEST(KeyScript, TokensAndTheirCodes) {
  struct Case {
    const char* script;
    std::vector<uint8_t> codes;
  };
  const Case cases[] = {
      {"a", {'a'}},
      {"M", {'M'}},
      {"ä", {132}},
      {"ß", {225}},
      {"Enter", {13}},
      {"Esc", {27}},
      {"Space", {32}},
      {"Backspace", {8}},
      {"Tab", {9}},
      {"Up", {0, 72}},
      {"Down", {0, 80}},
      {"Left", {0, 75}},
      {"Right", {0, 77}},
      {"Home", {0, 71}},
      {"End", {0, 79}},
      {"Del", {0, 83}},
      {"Ins", {0, 82}},
      {"PgUp", {0, 73}},
      {"PgDn", {0, 81}},
      {"F1", {0, 59}},
      {"F10", {0, 68}},
      {"Ctrl+A", {1}},
      {"Ctrl+Y", {25}},
      {"Ctrl+r", {18}},
      {"\"Wie geht es?\"", {'W', 'i', 'e', ' ', 'g', 'e', 'h', 't', ' ', 'e', 's', '?'}},
      {"\"Tür\"", {'T', 129, 'r'}},
      {"\"a\\\"b\"", {'a', '"', 'b'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    auto tokens = ParseKeyScript(c.script);
    ASSERT_EQ(tokens.size(), 1U);
    EXPECT_EQ(tokens[0].kind, KeyToken::Kind::kKeys);
    EXPECT_EQ(Codes(tokens[0]), c.codes);
  }
}

TEST(KeyScript, SettingsAndWaits) {
  auto tokens = ParseKeyScript("printer=30  wait=500\nprinter=auto x");
  ASSERT_EQ(tokens.size(), 4U);
  EXPECT_EQ(tokens[0].kind, KeyToken::Kind::kPrinter);
  EXPECT_EQ(tokens[0].printer_status, 0x30);
  EXPECT_EQ(tokens[1].kind, KeyToken::Kind::kWait);
  EXPECT_EQ(tokens[1].wait_ms, 500U);
  EXPECT_FALSE(tokens[2].printer_status.has_value());
  EXPECT_EQ(Codes(tokens[3]), std::vector<uint8_t>{'x'});
}

TEST(KeyScript, PointerTokens) {
  auto tokens = ParseKeyScript("click=0,0 click=639,479 action=M action=esc");
  ASSERT_EQ(tokens.size(), 4U);
  EXPECT_EQ(tokens[0].kind, KeyToken::Kind::kClick);
  EXPECT_EQ(tokens[1].click_x, 639);
  EXPECT_EQ(tokens[1].click_y, 479);
  EXPECT_EQ(tokens[2].kind, KeyToken::Kind::kAction);
  EXPECT_EQ(tokens[2].action, "M");
  EXPECT_EQ(tokens[3].action, "esc");
}

TEST(KeyScript, MistakesAreReported) {
  for (const char* bad :
       {"Enterr", "abc", "printer=ZZ", "printer=100", "wait=", "wait=1s", "\"open", "€", "click=640,0", "click=0,480",
        "click=-1,5", "click=5", "click=5,", "click=5,6,7", "action=", "action=Foo"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ParseKeyScript(bad), KeyScriptError);
  }
}

TEST(HeadlessTyping, ATokenIsTypedOnlyWhenTheKeyboardWasFoundEmpty) {
  testing_support::StartHeadless("a \"bc\" Up");
  EXPECT_FALSE(KeyPressed());  // nothing typed yet: the answer is no, then "a" is typed
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 'b');  // read on an empty keyboard types the whole string
  EXPECT_TRUE(KeyPressed());  // "c" waits together with "b"
  EXPECT_EQ(ReadKey(), 'c');
  EXPECT_EQ(ReadKey(), 0);  // an extended key: zero, then its scan code
  EXPECT_EQ(ReadKey(), kScanUp);
}

TEST(HeadlessTyping, UsedUpScriptEndsTheProgramWithCodeThree) {
  testing_support::StartHeadless("x");
  EXPECT_EQ(ReadKey(), 'x');
  try {
    ReadKey();
    FAIL();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ExitCode(), 3);
  }
}

TEST(HeadlessTyping, WaitLetsVirtualTimePassBeforeTheNextKey) {
  auto& backend = testing_support::StartHeadless("wait=250 k");
  const uint64_t start = backend.VirtualMs();
  EXPECT_EQ(ReadKey(), 'k');
  EXPECT_EQ(backend.VirtualMs() - start, 250U);
  // While polling, each empty poll counts one millisecond; a loop that does nothing else
  // between its polls is taken to the wait's end at once, at the same moment.
  auto& polling = testing_support::StartHeadless("wait=20 k");
  int polls = 0;
  while (!KeyPressed()) ++polls;
  EXPECT_EQ(ReadKey(), 'k');
  EXPECT_EQ(polls, 3);  // the wait is taken, its 20 ms pass at the next poll, then the key is typed
  EXPECT_EQ(polling.VirtualMs(), 22U);
}

TEST(Keyboard, UpCaseOnlyChangesLetters) {
  EXPECT_EQ(UpCase('a'), 'A');
  EXPECT_EQ(UpCase('z'), 'Z');
  EXPECT_EQ(UpCase('M'), 'M');
  EXPECT_EQ(UpCase(132), 132);  // ä stays
  EXPECT_EQ(UpCase('1'), '1');
  EXPECT_EQ(UpCase(0), 0);
}

}  // namespace
