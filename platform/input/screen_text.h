// Screen text: what the screen shows, as words. Beside its hot areas and actions, a screen or
// dialog publishes its words in reading order while it is shown, as blocks of a role and
// UTF-8 text, again whenever they change. The words come from the data the screen draws from,
// never from its pixels. The text lives in the layers of the hot areas (a ControlsLayer), so
// a dialog's text stands over its screen's and leaves with it. The backends present it: the
// headless one writes it beside each snapshot, the page shows it as a reading panel, the
// window can speak it.
#pragma once

#include <cstdint>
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

namespace platform {

// "heading", "card", "meaning", …
std::string_view TextRoleName(TextRole role);
// The text of every layer, the bottom one first, and a number that changes whenever it does.
std::vector<TextBlock> CurrentScreenText();
uint64_t ScreenTextGeneration();
// One block a line, "role: text" (a block of several lines continued by lines that start with
// a blank), keys after the text as " [D 1]"; the form of the headless text files.
std::string ScreenTextAsLines(const std::vector<TextBlock>& blocks);
// Types the keys of block index of the text of that generation, as a tap on the control
// would; false when the text has changed since or the block stands for no control.
bool PressScreenTextBlock(uint64_t generation, size_t index);
// A report that ends the program (a run-time error): the screens' texts are gone, the report
// alone stands.
void PublishEndReport(std::string_view utf8);

// The layer stack, kept by ControlsLayer.
void PushScreenTextLayer();
void PopScreenTextLayer();
void ResetScreenText();

}  // namespace platform
