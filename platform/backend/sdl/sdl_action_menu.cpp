/*
 * Keeps a pop-up list of screen actions, draws it and turns a click into a key press. Open copies
 * the actions into entries and fixes the box in picture coordinates; Draw and EntryAt both work
 * from that box and the same row height, so what is seen and what is hit agree. A change to the
 * layout must be made in both.
 */
#include "platform/backend/sdl/sdl_action_menu.h"

#include <algorithm>

#include "platform/dos/cp437.h"
#include "platform/graph/bitmap_font.h"
#include "platform/graph/screen_size.h"
#include "platform/input/key_buffer.h"

namespace platform {
namespace {

void DrawText(SDL_Renderer* renderer, int x, int y, const std::string& text) {
  std::vector<SDL_Point> points;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto glyph = graph::BitmapGlyph(static_cast<uint8_t>(text[i]));
    for (int row = 0; row < graph::kBitmapCell; ++row) {
      for (int column = 0; column < graph::kBitmapCell; ++column) {
        // The highest bit of a glyph row is its leftmost pixel.
        if ((glyph[static_cast<size_t>(row)] & (0x80 >> column)) != 0) {
          points.push_back({x + 8 * static_cast<int>(i) + column, y + row});
        }
      }
    }
  }
  SDL_RenderDrawPoints(renderer, points.data(), static_cast<int>(points.size()));
}

}  // namespace

void SdlActionMenu::Open(int x, int y, const std::vector<ScreenAction>& actions) {
  entries_.clear();
  size_t longest = 0;
  for (const ScreenAction& action : actions) {
    // The text is converted before it is measured, so its size counts character cells and not
    // UTF-8 bytes.
    Entry entry{Utf8ToCp437(action.label + "  (" + action.key_name + ")"), action.key_name, action.applies};
    longest = std::max(longest, entry.text.size());
    entries_.push_back(std::move(entry));
  }
  if (entries_.empty()) return;
  const int width = 8 * static_cast<int>(longest) + 2 * kMenuPadding;
  const int height = kEntryHeight * static_cast<int>(entries_.size()) + 2 * kMenuPadding;
  // Ten characters and three entries give a box of 88 by 50; opened at x 600 it moves left to 640
  // - 88 = 552.
  box_ = {std::clamp(x, 0, kScreenWidth - width), std::clamp(y, 0, kScreenHeight - height), width, height};
  open_ = true;
}

int SdlActionMenu::EntryAt(int x, int y) const {
  if (x < box_.x || x >= box_.x + box_.w) return -1;
  const int row = (y - box_.y - kMenuPadding) / kEntryHeight;
  // Division rounds towards zero, so a point up to 13 pixels above the first entry would also give
  // row 0; the test of y keeps it out.
  if (y < box_.y + kMenuPadding || row >= static_cast<int>(entries_.size())) return -1;
  return row;
}

void SdlActionMenu::Click(int x, int y) {
  open_ = false;
  const int row = EntryAt(x, y);
  if (row >= 0 && entries_[static_cast<size_t>(row)].applies) {
    PressScreenAction(entries_[static_cast<size_t>(row)].key_name);
  }
}

void SdlActionMenu::Draw(SDL_Renderer* renderer) const {
  if (!open_) return;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderFillRect(renderer, &box_);
  // The face is one pixel smaller on each side, which leaves the black fill showing as a border.
  const SDL_Rect face{box_.x + 1, box_.y + 1, box_.w - 2, box_.h - 2};
  SDL_SetRenderDrawColor(renderer, 230, 224, 200, 255);
  SDL_RenderFillRect(renderer, &face);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    const int y = box_.y + kMenuPadding + kEntryHeight * static_cast<int>(i);
    if (entry.applies) {
      SDL_SetRenderDrawColor(renderer, 20, 20, 20, 255);
    } else {
      SDL_SetRenderDrawColor(renderer, 150, 150, 150, 255);
    }
    DrawText(renderer, box_.x + kMenuPadding, y + (kEntryHeight - graph::kBitmapCell) / 2, entry.text);
  }
}

}  // namespace platform
