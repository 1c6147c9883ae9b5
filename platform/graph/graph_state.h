// State shared by the parts of the graphics library: whether a driver is open, the drawing
// and fill colours and the text settings.
#pragma once

#include "platform/graph/graph.h"

namespace platform::graph {

struct GraphState {
  bool open = false;
  int colour = 255;
  int fill_colour = 255;
  TextSettingsType text{};
};

GraphState& State();

// Ends the program with the library's message when no driver was opened.
void RequireOpen();

// Sets one pixel when it lies on the screen; the colour is cut to a byte.
void Plot(int x, int y, int colour);

}  // namespace platform::graph
