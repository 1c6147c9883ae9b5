// The other side of the hot areas (hot_areas.h): what the keyboard buffer and the backends ask
// of them. The buffer hit-tests a press of the pointer and types a screen action's keys; the
// backends that show the actions read them. Screens never include this.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input/hot_areas.h"

namespace platform {

// The pointer's primary button went down at (x, y): runs the step of the area under it and
// returns its keys; nothing when no area is there.
std::vector<uint8_t> PressHotAreaAt(int x, int y);
// The actions of the layer in force.
const std::vector<ScreenAction>& CurrentScreenActions();
// The keys a press of the action's button types; nothing when it is not offered or does not
// apply now. name is matched without regard to case.
std::optional<std::vector<uint8_t>> ScreenActionKeys(std::string_view key_name);

}  // namespace platform
