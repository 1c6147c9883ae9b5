// The raw: printer target: the bytes unchanged (code page 437, CR LF, form feed), appended to
// a device, a file or a pipe, for a real code page 437 printer.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "platform/folders.h"
#include "platform/host/backend.h"
#include "platform/printers/desktop/printer_targets.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// A device that takes no byte for this long (a pipe nobody reads any more, a printer that
// hangs) has failed. The time is real time in every backend, the headless one included: the
// device is outside the program and keeps its own pace. The window's events are looked at
// every step of the wait.
constexpr auto kStallLimit = std::chrono::seconds(5);
constexpr int kStallStepMs = 10;

std::string ParentFolder(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The path is opened without waiting: a pipe nobody reads, which would block an ordinary open
// for ever, is not ready; and a write that has to wait keeps the window's events flowing, so
// the window stays alive, and the wait has an end.
class RawPrinter final : public PrinterTarget {
 public:
  explicit RawPrinter(std::string path) : path_(std::move(path)) {}
  ~RawPrinter() override {
    if (fd_ >= 0) ::close(fd_);
  }

  uint8_t Status() override {
    problem_.clear();
    if (fd_ >= 0) return kPrinterStatusReady;
    if (Open(0)) return kPrinterStatusReady;
    const int error = errno;
    if (error == ENOENT) {
      // A file that is not there yet is made by the first printout, when its folder takes it.
      problem_ = FolderProblem(ParentFolder(path_));
      if (problem_.empty()) return kPrinterStatusReady;
      return kPrinterStatusNoPrinter;
    }
    if (error == ENXIO) {
      problem_ = "nobody reads from it";
    } else if (error == EISDIR) {
      problem_ = "it is a folder";
    } else {
      problem_ = std::string("it cannot be opened for writing: ") + std::strerror(error);
    }
    return kPrinterStatusIoError;
  }

  bool Write(std::string_view bytes) override {
    if (fd_ < 0 && !Open(O_CREAT)) {
      return Fail(errno == ENXIO ? "nobody reads from it" : errno == EISDIR ? "it is a folder" : std::strerror(errno));
    }
    Clock::time_point took_last = Clock::now();
    writing_ = true;  // until the bytes are all out; a close of the window cuts them short
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written > 0) {
        bytes.remove_prefix(static_cast<size_t>(written));
        took_last = Clock::now();
        continue;
      }
      if (written < 0 && errno == EINTR) continue;
      if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (Clock::now() - took_last >= kStallLimit) {
          return CloseAndFail("it took nothing for " +
                              std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kStallLimit).count()) +
                              " seconds");
        }
        pollfd ready{fd_, POLLOUT, 0};
        ::poll(&ready, 1, kStallStepMs);
        ActiveBackend().PumpEvents();  // the window's close button still works
        continue;
      }
      if (written < 0 && errno == EPIPE) return CloseAndFail("the reader closed the pipe");
      return CloseAndFail(std::strerror(written < 0 ? errno : EIO));
    }
    writing_ = false;
    return true;
  }

  bool Finish() override {
    if (fd_ < 0) return true;
    const bool ok = ::close(fd_) == 0;
    fd_ = -1;
    return ok || Fail(std::strerror(errno));
  }

  bool Printing() const override { return writing_; }
  std::string Describe() const override { return "raw:" + path_ + (failure_.empty() ? "" : ": " + failure_); }
  std::string Problem() const override { return problem_; }

 private:
  bool Open(int create) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | create, 0644);
    return fd_ >= 0;
  }

  bool CloseAndFail(std::string reason) {
    writing_ = false;
    ::close(fd_);
    fd_ = -1;
    return Fail(std::move(reason));
  }

  bool Fail(std::string reason) {
    failure_ = std::move(reason);
    return false;
  }

  std::string path_;
  int fd_ = -1;
  bool writing_ = false;
  std::string problem_;
  std::string failure_;
};

}  // namespace

std::unique_ptr<PrinterTarget> MakeRawPrinter(std::string path) {
  return std::make_unique<RawPrinter>(std::move(path));
}

}  // namespace platform
