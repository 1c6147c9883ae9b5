// The desktop backend: a window that shows the screen through the colour registers, the
// keyboard translated into DOS key codes, the speaker as a square wave.
#pragma once

#include <memory>

#include "platform/host/backend.h"

namespace platform {

// Ends the program with exit code 1 and a message when there is no display.
std::unique_ptr<Backend> MakeSdlBackend();

}  // namespace platform
