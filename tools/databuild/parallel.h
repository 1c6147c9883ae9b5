// Running independent jobs of the data build on all processors the build may use.
#pragma once

#include <cstddef>
#include <functional>

namespace databuild {

// The processors this process may run on (its affinity mask), at least 1.
int UsableProcessors();

// Calls job(0) .. job(count - 1), spread over `threads` threads, in no particular order.
// The first exception a job throws is thrown again after all threads have stopped.
void ParallelFor(size_t count, int threads, const std::function<void(size_t)>& job);

}  // namespace databuild
