// The browser's backend: the screen on the page's canvas through the colour registers, keys
// from the page's key events, the speaker through Web Audio, waits that sleep in the
// browser's event loop until a key or their deadline.
#pragma once

#include <memory>

#include "platform/backend/backend.h"

namespace platform {

std::unique_ptr<Backend> MakeWebBackend();

}  // namespace platform
