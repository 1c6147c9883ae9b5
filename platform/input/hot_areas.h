// Hot areas and screen actions: how the pointer presses the keys a screen already takes.
//
// A screen, and every dialog it opens, holds a ControlsLayer while it is shown. As it draws a
// control it adds a hot area over it with the keys the control stands for: a button its
// hotkey letter, a laid card 'D' and the position's digit, a "press a key" moment a blank.
// An area may also carry a step that runs just before its keys are read (a grid cell moves
// the cursor onto itself, then Enter does the rest). An area added again over the same
// rectangle replaces the old one; RemoveHotArea drops one whose control is gone.
// Whatever has no visible place the screen publishes with SetScreenActions (keys, a short
// German label, whether it applies now), again whenever what applies may have changed; the
// backends present them (the page as buttons, the window in a menu of its own, the key
// script as action=K).
// A press of the pointer's primary button is hit-tested once, when the program reads it in its
// turn among the keys: the area added last under it wins and its keys are read as if typed.
// A press on no area is dropped. When a layer is left, its areas and actions go with it and
// the layer beneath is in force again, so a tap outside a dialog does nothing.
// This is the screens' side; the keyboard buffer and the backends press through
// hot_area_presses.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HotRect {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  bool operator==(const HotRect&) const = default;
};

struct ScreenAction {
  std::vector<uint8_t> keys;  // the codes it types, an extended key as 0 and its scan code
  std::string key_name;       // the key as the key script names it: "M", "Esc", "Enter", "1"
  std::string label;          // UTF-8, German: "Neue Frage"
  bool applies = true;        // false: shown, but pressing it does nothing
  bool operator==(const ScreenAction&) const = default;
};

// The hot areas and actions of the screen or dialog being shown, from construction to
// destruction; the outer layer's are hidden meanwhile.
class ControlsLayer {
 public:
  ControlsLayer();
  ~ControlsLayer();
  ControlsLayer(const ControlsLayer&) = delete;
  ControlsLayer& operator=(const ControlsLayer&) = delete;
};

void AddHotArea(HotRect rect, std::vector<uint8_t> keys, std::function<void()> before_keys = {});
void RemoveHotArea(HotRect rect);
void SetScreenActions(std::vector<ScreenAction> actions);

// The whole picture as one area standing for a blank: a "press a key" moment.
constexpr HotRect kWholePicture{0, 0, 639, 479};
// One key of the key script's names, as a screen action.
ScreenAction KeyAction(std::string_view key_name, std::string label, bool applies = true);
