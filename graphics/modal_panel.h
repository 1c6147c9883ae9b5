// What the modal panels (quit dialog, question dialog, spread warning) share: the screen area
// they cover, saved when they open and put back when they close, and the raised panel of
// three boxes they are drawn on.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/hot_areas.h"

// The screen inside x1,y1 .. x2,y2 as it was when the panel opened. While it lives, only the
// panel's own hot areas and actions answer the pointer.
class SavedScreenArea {
 public:
  SavedScreenArea(int x1, int y1, int x2, int y2);
  // Puts the saved picture back. Called by the panel when it closes, never on the way out of
  // a run-time error, so that the last screen shows the panel that was open.
  void PutBack() const;

 private:
  int x1_;
  int y1_;
  std::vector<uint8_t> image_;
  ControlsLayer controls_;
};

// The raised panel: its right two columns and bottom row in outer_colour (the shadow), its top
// row and left column in edge_colour (the light), the rest in face_colour.
void DrawRaisedPanel(int x1, int y1, int x2, int y2, int outer_colour, int edge_colour, int face_colour);
