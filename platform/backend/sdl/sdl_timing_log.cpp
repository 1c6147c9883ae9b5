#include "platform/backend/sdl/sdl_timing_log.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/dos/files.h"
#include "platform/dos/termination.h"
#include "platform/settings.h"

namespace platform {

TimingLog::TimingLog() {
  if (auto path = Setting("VESTREL_TIMING_LOG")) {
    // A benchmark that asked for the log must not measure a run without one. A file, a
    // pipe that is read or a device will do, opened without waiting for a reader; its
    // first line goes out at once, so a log that cannot be written ends the start.
    const CheckedOpen opened =
        OpenWithoutWaiting(*path, O_WRONLY | O_CREAT | O_TRUNC, 0666, kRegularFile | kPipe | kCharacterDevice);
    if (opened.fd >= 0) file_ = ::fdopen(opened.fd, "w");
    if (file_ == nullptr) EndProgram(1, "VESTREL_TIMING_LOG: \"" + *path + "\": " + opened.Reason());
    std::setvbuf(file_, nullptr, _IOLBF, 0);
    std::fprintf(file_, "start %llu\n", Micros());
    if (std::fflush(file_) != 0 || std::ferror(file_) != 0) {
      EndProgram(1, "VESTREL_TIMING_LOG: \"" + *path + "\": " + std::strerror(errno));
    }
  }
}

TimingLog::~TimingLog() {
  if (file_ != nullptr) std::fclose(file_);
}

void TimingLog::Window(int refresh_hz) { std::fprintf(file_, "window %llu %d\n", Micros(), refresh_hz); }

void TimingLog::Key(SDL_Keycode key) {
  std::fprintf(file_, "key %llu %d\n", Micros(), static_cast<int>(key));
  key_since_wait_ = true;
}

void TimingLog::Click() {
  std::fprintf(file_, "click %llu\n", Micros());
  key_since_wait_ = true;
}

void TimingLog::Wait(uint64_t generation) {
  if (!key_since_wait_) return;
  key_since_wait_ = false;
  std::fprintf(file_, "wait %llu %llu\n", Micros(), static_cast<unsigned long long>(generation));
}

void TimingLog::Present(Uint64 started, uint64_t generation) {
  std::fprintf(file_, "present %llu %llu %llu\n", Micros(started), Micros(),
               static_cast<unsigned long long>(generation));
}

unsigned long long TimingLog::Micros(Uint64 counter) {
  return static_cast<unsigned long long>(static_cast<double>(counter) * 1e6 /
                                         static_cast<double>(SDL_GetPerformanceFrequency()));
}

}  // namespace platform
