/*
 * Keeps the library's single state object, with the open check and the clipped pixel write that
 * drawing code builds on.
 */
#include "platform/graph/graph_state.h"

#include "platform/dos/termination.h"
#include "platform/graph/screen.h"

namespace platform::graph {

GraphState& State() {
  static GraphState state;
  return state;
}

void RequireOpen() {
  if (!State().open) EndProgram(1, "BGI Error: Graphics not initialized (use InitGraph)");
}

void Plot(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  Screen& screen = TheScreen();
  screen.pixels[static_cast<size_t>(y) * kScreenWidth + x] = static_cast<uint8_t>(colour);
  // Points dropped above leave the count alone; a pixel repainted in its own colour still raises
  // it.
  ++screen.generation;
}

}  // namespace platform::graph
