// Fixtures shared by the tests: a recording headless backend and an open graphics driver.
#pragma once

#include <string>

#include "platform/backend/headless/headless_backend.h"

namespace testing_support {

// Installs a fresh headless backend that records register writes and tones; returns it.
platform::HeadlessBackend& StartHeadless(const std::string& key_script = "", bool record = true);
// Opens the graphics driver in 640x480 as the program does.
void OpenTestGraphics();
// The pixel at (x, y) of the screen.
int PixelAt(int x, int y);

}  // namespace testing_support
