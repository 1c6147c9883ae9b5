#include <gtest/gtest.h>

#include <string>

#include "graphics/line_editor.h"
#include "platform/dos/termination.h"
#include "platform/graph/graph.h"
#include "platform/input/keyboard.h"
#include "tests/test_support.h"

namespace {

using testing_support::PixelAt;

struct EditResult {
  uint8_t key;
  std::string text;
  size_t beeps;
};

EditResult Edit(const std::string& script, std::string text = "", uint8_t max_len = 60) {
  auto& backend = testing_support::StartHeadless(script);
  testing_support::OpenTestGraphics();
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  SetTextJustify(kLeftText, kTopText);
  DrawEditField(77, 218, max_len, text, "", 254);
  const uint8_t key = EditLine(77, 218, max_len, text, "", 254);
  size_t beeps = 0;
  for (const auto& tone : backend.Tones()) beeps += tone.hz == 150;
  return {key, text, beeps};
}

TEST(LineEditor, KeysAndTheirEffects) {
  struct Case {
    const char* name;
    const char* script;
    const char* start;
    uint8_t key;
    const char* text;
    size_t beeps;
  };
  const Case cases[] = {
      {"typing", "\"Liebe\" Enter", "", 13, "Liebe", 0},
      // clang-format off
      {"umlauts are accepted", "\"Gl\xC3\xBC" "ck\" Enter", "", 13, "Gl\x81" "ck", 0},
      // clang-format on
      {"enter on empty beeps and goes on", "Enter x Enter", "", 13, "x", 1},
      {"esc keeps the edits", "\"ab\" Esc", "", 27, "ab", 0},
      {"backspace", "\"abc\" Backspace Enter", "", 13, "ab", 0},
      {"backspace at the start does nothing", "Home Backspace Enter", "ab", 13, "ab", 0},
      {"insert in the middle", "Left Left X Enter", "abcd", 13, "abXcd", 0},
      {"home and end", "Home 1 End 2 Enter", "ab", 13, "1ab2", 0},
      {"del deletes after the caret", "Home Del Enter", "abc", 13, "bc", 0},
      {"del at the end does nothing", "Del Enter", "abc", 13, "abc", 0},
      {"ctrl+y clears, ctrl+r brings it back", "Ctrl+Y Ctrl+R Enter", "Frage", 13, "Frage", 0},
      {"ctrl+r without ctrl+y gives the text at entry", "\"xy\" Ctrl+R Enter", "ab", 13, "ab", 0},
      {"ctrl+y twice then ctrl+r restores the empty text", "Ctrl+Y Ctrl+Y Ctrl+R a Enter", "ab", 13, "a", 0},
      {"character 255 and other control codes are ignored", "\"\xC2\xA0\" Ctrl+A Tab F1 Up Down z Enter", "", 13, "z",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EditResult result = Edit(c.script, c.start);
    EXPECT_EQ(result.key, c.key);
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(result.beeps, c.beeps);
  }
}

TEST(LineEditor, AFullFieldIgnoresFurtherCharactersUntilRoomIsMade) {
  const std::string sixty(60, 'a');
  EXPECT_EQ(Edit("b Enter", sixty).text, sixty);
  EXPECT_EQ(Edit("b Backspace c Enter", sixty).text, std::string(59, 'a') + "c");
}

TEST(LineEditor, CaretPlacesAndBlinking) {
  auto& backend = testing_support::StartHeadless("a");
  testing_support::OpenTestGraphics();
  SetTextStyle(kDefaultFont, kHorizDir, 1);
  SetTextJustify(kLeftText, kTopText);
  std::string text(59, 'a');
  DrawEditField(77, 218, 60, text, "", 254);
  EXPECT_THROW(EditLine(77, 218, 60, text, "", 254), ProgramEnd);  // the script runs out
  // One empty poll, one blink cycle (750 ms on, 250 ms off), the key, one more empty poll.
  EXPECT_EQ(backend.VirtualMs(), 1002U);
  EXPECT_EQ(text.size(), 60U);
  // A full field's caret stands at x + 483, in yellow; its old place is erased.
  EXPECT_EQ(PixelAt(77 + 483, 218 + 16), 14);
  EXPECT_EQ(PixelAt(77 + 483, 218 + 24), 14);
  EXPECT_EQ(PixelAt(77 + 475, 218 + 20), 254);
}

TEST(LineEditor, AWaitInTheKeyScriptIsVirtualTimeThoughTheEditorLooksOnlyOnceASecond) {
  auto& backend = testing_support::StartHeadless("x wait=5000 y Enter");
  testing_support::OpenTestGraphics();
  std::string text;
  EXPECT_EQ(EditLine(77, 218, 60, text, "", 254), kKeyEnter);
  EXPECT_EQ(text, "xy");
  // Each look is an empty poll (1 ms) or a key found, then a blink of 1000 ms. x is typed at
  // the first look (1 ms) and read at the second (1001); the wait starts at the third (1002)
  // and ends at the first look after 6002, which types y (6007). y is read at the next look
  // (7007), Enter typed at the one after (7008) and read a blink later.
  EXPECT_EQ(backend.VirtualMs(), 8008U);
}

}  // namespace
