/*
 * Holds the pointer's position and whether one was ever seen, in a single state shared by the
 * functions here.
 */
#include "platform/input/pointer.h"

#include <algorithm>

#include "platform/graph/screen_size.h"
#include "platform/input/test_hooks.h"

namespace platform {
namespace {

struct PointerState {
  bool present = false;
  PointerPoint at;
};

PointerState& State() {
  static PointerState state;
  return state;
}

}  // namespace

bool PointerPresent() { return State().present; }

PointerPoint PointerPosition() { return State().at; }

void MovePointer(int x, int y) {
  State().present = true;
  // Both ends are inclusive: on a picture 640 wide, x = 700 becomes 639.
  State().at = {std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1)};
}

void ResetPointer() { State() = {}; }

}  // namespace platform
