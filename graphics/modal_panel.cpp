/*
 * Copies the pixels under a panel when the object is built and restores them on request; the panel
 * itself is three overlapping boxes.
 */
#include "graphics/modal_panel.h"

#include "graphics/widgets.h"
#include "platform/graph/graph.h"

SavedScreenArea::SavedScreenArea(int x1, int y1, int x2, int y2) : x1_(x1), y1_(y1), image_(ImageSize(x1, y1, x2, y2)) {
  GetImage(x1, y1, x2, y2, image_.data());
}

void SavedScreenArea::PutBack() const { PutImage(x1_, y1_, image_.data(), kCopyPut); }

void DrawRaisedPanel(int x1, int y1, int x2, int y2, int outer_colour, int edge_colour, int face_colour) {
  FillBox(x1, y1, x2, y2, outer_colour);
  // Each box covers all but the visible edge of the one before, so the order matters.
  FillBox(x1, y1, x2 - 2, y2 - 1, edge_colour);
  FillBox(x1 + 1, y1 + 1, x2 - 2, y2 - 1, face_colour);
}
