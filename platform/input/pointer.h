// The pointer, as a DOS program saw its mouse driver: whether there is one, and where it
// stands on the picture (0..639, 0..479). Its primary button's presses and releases wait in
// the keyboard buffer in order with the keys (key_buffer.h) and become the keys of the hot
// area under them (hot_areas.h), so no screen ever looks at the pointer to act on it.
#pragma once

namespace platform {

struct PointerPoint {
  int x = 0;
  int y = 0;
};

// True once a backend has seen a mouse, a finger or a pen (or a script clicked).
bool PointerPresent();
PointerPoint PointerPosition();

// Backends: the pointer moved (clamped into the picture); it counts as present from then on.
void MovePointer(int x, int y);

}  // namespace platform
