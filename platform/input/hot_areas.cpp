/*
 * Keeps a stack of layers, each with its press areas and screen actions, and lets the top layer
 * alone answer presses and action lookups. Constructing a ControlsLayer pushes an empty layer and
 * destroying it pops the top one, so these objects must end in reverse order of creation. The
 * active backend is told when the actions in force may have changed.
 */
#include "platform/input/hot_areas.h"

#include <algorithm>
#include <utility>

#include "platform/host/backend.h"
#include "platform/input/hot_area_presses.h"
#include "platform/input/key_names.h"
#include "platform/input/test_hooks.h"

namespace {

struct HotArea {
  HotRect rect;
  std::vector<uint8_t> keys;
  std::function<void()> before_keys;
};

struct Layer {
  std::vector<HotArea> areas;
  std::vector<ScreenAction> actions;
};

struct Controls {
  // The bottom layer is always there: what the program shows outside any screen (the title).
  std::vector<Layer> layers{1};
};

Controls& TheControls() {
  static Controls controls;
  return controls;
}

Layer& Top() { return TheControls().layers.back(); }

void ActionsChanged() { platform::ActiveBackend().ScreenActionsChanged(); }

// Searches from the newest, so where areas overlap the one added last wins. The pointer is good
// until the layer's areas change.
const HotArea* AreaAt(int x, int y) {
  const std::vector<HotArea>& areas = Top().areas;
  for (auto area = areas.rbegin(); area != areas.rend(); ++area) {
    if (area->rect.Contains(x, y)) return &*area;
  }
  return nullptr;
}

}  // namespace

ControlsLayer::ControlsLayer() {
  TheControls().layers.emplace_back();
  ActionsChanged();
}

ControlsLayer::~ControlsLayer() {
  // The bottom layer is never popped, because Top needs one to return.
  if (TheControls().layers.size() > 1) TheControls().layers.pop_back();
  ActionsChanged();
}

void AddHotArea(HotRect rect, std::vector<uint8_t> keys, std::function<void()> before_keys) {
  // An area with an equal rectangle is replaced, and the new one counts as the newest.
  RemoveHotArea(rect);
  Top().areas.push_back({rect, std::move(keys), std::move(before_keys)});
}

void RemoveHotArea(HotRect rect) {
  std::erase_if(Top().areas, [&](const HotArea& area) { return area.rect == rect; });
}

void SetScreenActions(std::vector<ScreenAction> actions) {
  // Setting an equal list again does not disturb the backend.
  if (actions == Top().actions) return;
  Top().actions = std::move(actions);
  ActionsChanged();
}

ScreenAction KeyAction(std::string_view key_name, std::string label, bool applies) {
  ScreenAction action;
  action.keys = platform::KeyCodesOfName(key_name).value_or(std::vector<uint8_t>{});
  action.key_name = std::string(key_name);
  action.label = std::move(label);
  action.applies = applies;
  return action;
}

namespace platform {

std::vector<uint8_t> PressHotAreaAt(int x, int y) {
  const HotArea* area = AreaAt(x, y);
  if (area == nullptr) return {};
  // Copied: the step may draw, and drawing may add areas to this very layer.
  std::vector<uint8_t> keys = area->keys;
  if (area->before_keys) {
    // The step may remove its own area, so this copy keeps the function alive while it runs.
    const std::function<void()> step = area->before_keys;
    step();
  }
  return keys;
}

const std::vector<ScreenAction>& CurrentScreenActions() { return Top().actions; }

std::optional<std::vector<uint8_t>> ScreenActionKeys(std::string_view key_name) {
  for (const ScreenAction& action : Top().actions) {
    if (!EqualsIgnoringCase(action.key_name, key_name)) continue;
    // The first action of that name decides, even if a later one applies.
    if (!action.applies) return std::nullopt;
    return action.keys;
  }
  return std::nullopt;
}

void ResetControls() {
  TheControls().layers.assign(1, Layer{});
  ActionsChanged();
}

}  // namespace platform
