// Screen text: what the screen shows, as words. Beside its hot areas and actions, a screen or
// dialog publishes its words in reading order while it is shown, as blocks of a role and
// UTF-8 text, again whenever they change. The words come from the data the screen draws from,
// never from its pixels. The text lives in the layers of the hot areas (a ControlsLayer), so
// a dialog's text stands over its screen's and leaves with it. The backends present it: the
// headless one writes it beside each snapshot, the page shows it as a reading panel, the
// window can speak it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TextRole : uint8_t { kHeading, kCard, kMeaning, kRow, kPrompt, kField, kMessage, kLabel };

struct TextBlock {
  TextRole role = TextRole::kLabel;
  std::string text;  // UTF-8; lines end with '\n' between them
  // A block that stands for a control: the keys it types, as the key script names them,
  // separated by blanks ("D 1"); empty for words alone.
  std::string keys;
  bool operator==(const TextBlock&) const = default;
};

// A block from words in code page 437, the program's character set.
TextBlock Cp437Block(TextRole role, std::string_view cp437, std::string keys = {});
// Replaces the text of the layer in force; an unchanged text reaches no backend.
void SetScreenText(std::vector<TextBlock> blocks);
// The reading the layer shows as its printout (code page 437 bytes as printed), for sending
// it elsewhere as the text printer writes it (the page's "Teilen", the window's clipboard);
// empty: none. copy_label names the window's way to copy it (UTF-8, "Als Text kopieren").
void SetReadingToShare(std::string printout, std::string copy_label = {});
