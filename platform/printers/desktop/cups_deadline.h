// The one deadline on the real clock that a whole exchange with the CUPS server, its answer
// included, must meet.
#pragma once

#include <chrono>

namespace platform {

struct CupsDeadline {
  std::chrono::steady_clock::time_point end;
  std::chrono::milliseconds limit;  // how long it was set for, for the messages

  static CupsDeadline In(std::chrono::milliseconds limit) { return {std::chrono::steady_clock::now() + limit, limit}; }
  bool Passed() const { return std::chrono::steady_clock::now() >= end; }
};

}  // namespace platform
