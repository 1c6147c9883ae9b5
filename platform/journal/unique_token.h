// Tokens that tell apart what two devices make at the same moment.
#pragma once

#include <string>

namespace platform {

// 16 lower-case hex digits from the host's random source (never the program's own
// generator, whose sequence the spreads depend on).
std::string UniqueToken();

}  // namespace platform
