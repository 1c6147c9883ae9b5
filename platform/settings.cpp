/*
 * Looks up environment variables, telling an unset one (nullopt) from an empty one.
 */
#include "platform/settings.h"

#include <cstdlib>

namespace platform {

std::optional<std::string> Setting(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace platform
