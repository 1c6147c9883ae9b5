// The window's list of the screen's actions: the right mouse button opens it at the pointer,
// a left click on an entry that applies presses its keys, any other click closes it. It is
// drawn over the picture in the window only, never into the 640x480 picture itself. Each
// entry is one line of the 8x8 font, kEntryHeight picture pixels high, the first one
// kMenuPadding below the point where the menu opened (moved left and up when it would leave
// the picture), in the order the screen published them.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/input/hot_areas.h"

namespace platform {

class SdlActionMenu {
 public:
  static constexpr int kEntryHeight = 14;
  static constexpr int kMenuPadding = 4;

  bool open() const { return open_; }
  // Opens at a point of the picture with the actions in force now.
  void Open(int x, int y, const std::vector<ScreenAction>& actions);
  void Close() { open_ = false; }
  // A left click while open: presses the entry under it, if one applies, and closes.
  void Click(int x, int y);
  // Draws over the picture, in the renderer's picture coordinates.
  void Draw(SDL_Renderer* renderer) const;

 private:
  struct Entry {
    std::string text;  // code page 437
    std::string key_name;
    bool applies = true;
  };
  int EntryAt(int x, int y) const;

  bool open_ = false;
  SDL_Rect box_{};
  std::vector<Entry> entries_;
};

}  // namespace platform
