// Hooks for the tests only: the input services back to their state at start-up, so that
// each test begins from nothing. The program never calls them.
#pragma once

namespace platform {

// One empty layer of hot areas and actions (hot_areas.h).
void ResetControls();
// No pointer seen yet (pointer.h).
void ResetPointer();
// Nothing waiting in the keyboard buffer (key_buffer.h).
void ClearKeyBuffer();

}  // namespace platform
