/*
 * Draws two random halves of a 64-bit number and prints it as hex.
 */
#include "platform/journal/unique_token.h"

#include <cstdint>
#include <cstdio>
#include <random>

namespace platform {

std::string UniqueToken() {
  std::random_device source;
  const uint64_t value = (static_cast<uint64_t>(source()) << 32U) ^ source();
  // 16 digits and the terminating null.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
  return digits;
}

}  // namespace platform
