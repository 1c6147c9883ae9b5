#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/web/web_keys.h"
#include "platform/input/key_buffer.h"
#include "platform/input/keyboard.h"
#include "platform/input/test_hooks.h"

namespace {

struct Pressed {
  bool taken;
  std::vector<uint8_t> codes;
};

Pressed Press(const char* key, bool ctrl = false, bool alt = false) {
  platform::ClearKeyBuffer();
  Pressed pressed{platform::PushBrowserKey(key, ctrl, alt), {}};
  while (!platform::KeyBufferEmpty()) pressed.codes.push_back(ReadKey());
  return pressed;
}

// KeyboardEvent.key as a German layout gives it, with the codes the program reads.
TEST(BrowserKeys, KeysAndTheirCodes) {
  struct Case {
    const char* key;
    bool ctrl;
    bool alt;
    std::vector<uint8_t> codes;
  };
  // clang-format off
  const Case cases[] = {
      {"m", false, false, {'m'}},        {"M", false, false, {'M'}},       {"7", false, false, {'7'}},
      {" ", false, false, {' '}},        {"ä", false, false, {132}},       {"Ö", false, false, {153}},
      {"ü", false, false, {129}},        {"ß", false, false, {225}},       {"?", false, false, {'?'}},
      // AltGr: on Linux a plain character, on Windows Ctrl and Alt together; a Mac's Option.
      {"@", false, false, {'@'}},        {"@", true, true, {'@'}},         {"\\", true, true, {'\\'}},
      {"@", false, true, {'@'}},         {"|", false, true, {'|'}},
      {"{", false, false, {'{'}},        {"}", false, false, {'}'}},       {"[", false, false, {'['}},
      {"]", false, false, {']'}},        {"~", false, false, {'~'}},       {"|", false, false, {'|'}},
      {"Enter", false, false, {13}},     {"Escape", false, false, {27}},   {"Backspace", false, false, {8}},
      {"Tab", false, false, {9}},        {"ArrowUp", false, false, {0, 72}}, {"ArrowDown", false, false, {0, 80}},
      {"ArrowLeft", false, false, {0, 75}}, {"ArrowRight", false, false, {0, 77}}, {"Home", false, false, {0, 71}},
      {"End", false, false, {0, 79}},    {"Delete", false, false, {0, 83}}, {"Insert", false, false, {0, 82}},
      {"PageUp", false, false, {0, 73}}, {"PageDown", false, false, {0, 81}}, {"F1", false, false, {0, 59}},
      {"F5", false, false, {0, 63}},     {"F10", false, false, {0, 68}},
      {"a", true, false, {1}},           {"r", true, false, {18}},         {"Y", true, false, {25}},
      {"z", true, false, {26}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Pressed pressed = Press(c.key, c.ctrl, c.alt);
    EXPECT_TRUE(pressed.taken);
    EXPECT_EQ(pressed.codes, c.codes);
  }
}

// The euro sign has no code page 437 form: the key is the program's, and it types nothing.
TEST(BrowserKeys, CharacterWithoutCodePage437FormTypesNothing) {
  const Pressed pressed = Press("€", true, true);
  EXPECT_TRUE(pressed.taken);
  EXPECT_TRUE(pressed.codes.empty());
}

// Keys the program has no code for stay the browser's: modifiers, dead keys, F11 (full
// screen), F12, Alt with a letter or digit (menus, tabs), Ctrl with a non-letter (zoom).
TEST(BrowserKeys, KeysLeftToTheBrowser) {
  struct Case {
    const char* key;
    bool ctrl;
    bool alt;
  };
  // clang-format off
  const Case cases[] = {
      {"Shift", false, false}, {"Control", false, false}, {"AltGraph", false, false}, {"Dead", false, false},
      {"F11", false, false},   {"F12", false, false},     {"f", false, true},         {"1", false, true},
      {"+", true, false},
      {"", false, false},      {"Unidentified", false, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Pressed pressed = Press(c.key, c.ctrl, c.alt);
    EXPECT_FALSE(pressed.taken);
    EXPECT_TRUE(pressed.codes.empty());
  }
}

}  // namespace
