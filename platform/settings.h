// The program's settings, read from the environment once (the command line keeps its one
// switch). Only the platform layer reads them.
#pragma once

#include <optional>
#include <string>

namespace platform {

std::optional<std::string> Setting(const char* name);

}  // namespace platform
