// The other side of the screen text (screen_text.h): what the backends read of it, the
// layers ControlsLayer keeps, and the report that ends the program. Screens never include this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/screen_text.h"

namespace platform {

// "heading", "card", "meaning", …
std::string_view TextRoleName(TextRole role);
// The text of every layer, the bottom one first, and a number that changes whenever it does.
std::vector<TextBlock> CurrentScreenText();
uint64_t ScreenTextGeneration();
// The printout of the reading of the uppermost layer that offers one; empty when none does.
// A backend gives it on as the text printer writes it (printers/printout_text.h).
std::string CurrentReadingToShare();
// The name of the window's way to copy it, as the screen gave it.
std::string CurrentCopyLabel();
// One block a line, "role: text" (a block of several lines continued by lines that start with
// a blank), keys after the text as " [D 1]"; the form of the headless text files.
std::string ScreenTextAsLines(const std::vector<TextBlock>& blocks);
// The keys of block index of the text of that generation, which a tap on its control types
// (key_buffer.h, PressScreenTextBlock); nothing when the text has changed since or the block
// stands for no control.
std::optional<std::vector<uint8_t>> ScreenTextBlockKeys(uint64_t generation, size_t index);
// A report that ends the program (a run-time error): the screens' texts are gone, the report
// alone stands.
void PublishEndReport(std::string_view utf8);

// The layer stack, kept by ControlsLayer.
void PushScreenTextLayer();
void PopScreenTextLayer();
void ResetScreenText();

}  // namespace platform
