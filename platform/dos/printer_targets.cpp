// Choosing the printer target from its setting, and the targets that need nothing but the
// operating system: raw bytes to a device or file, and no printer at all.
#include "platform/dos/printer_targets.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "platform/backend/backend.h"
#include "platform/dos/printout_file.h"
#include "platform/dos/termination.h"
#include "platform/settings.h"

namespace platform {
namespace {

class NoPrinter final : public PrinterTarget {
 public:
  uint8_t Status() override { return kPrinterStatusNoPrinter; }
  bool Write(std::string_view) override { return false; }
  std::string Describe() const override { return "none"; }
};

// A device that takes no byte for this long (a pipe nobody reads any more, a printer that
// hangs) has failed; the time is the program's own, which the window's events keep running.
constexpr unsigned kStallLimitMs = 5000;
constexpr unsigned kStallStepMs = 10;

std::string ParentFolder(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Bytes unchanged (code page 437, CR LF, form feed), appended to a device, a file or a pipe.
// The path is opened without waiting: a pipe nobody reads, which would block an ordinary open
// for ever, is not ready; and a write that has to wait does so in the program's own delay, so
// the window stays alive and the wait has an end.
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
    unsigned stalled_ms = 0;
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written > 0) {
        bytes.remove_prefix(static_cast<size_t>(written));
        stalled_ms = 0;
        continue;
      }
      if (written < 0 && errno == EINTR) continue;
      if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (stalled_ms >= kStallLimitMs) return CloseAndFail("it took nothing for " + std::to_string(kStallLimitMs / 1000) + " seconds");
        pollfd ready{fd_, POLLOUT, 0};
        if (::poll(&ready, 1, 0) == 0) {
          ActiveBackend().Delay(kStallStepMs);
          stalled_ms += kStallStepMs;
        }
        continue;
      }
      return CloseAndFail(std::strerror(written < 0 ? errno : EIO));
    }
    return true;
  }

  bool Finish() override {
    if (fd_ < 0) return true;
    const bool ok = ::close(fd_) == 0;
    fd_ = -1;
    return ok || Fail(std::strerror(errno));
  }

  std::string Describe() const override { return "raw:" + path_ + (failure_.empty() ? "" : ": " + failure_); }
  std::string Problem() const override { return problem_; }

 private:
  bool Open(int create) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | create, 0644);
    return fd_ >= 0;
  }

  bool CloseAndFail(std::string reason) {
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
  std::string problem_;
  std::string failure_;
};

bool IsFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The value of XDG_DOCUMENTS_DIR in a user-dirs.dirs file: a quoted path, "$HOME/..." or
// absolute, as xdg-user-dirs writes it.
std::optional<std::string> DocumentsEntry(const std::string& file, const std::string& home) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
    if (!line.starts_with(kKey)) continue;
    const size_t end = line.rfind('"');
    if (end < kKey.size()) return std::nullopt;
    std::string value = line.substr(kKey.size(), end - kKey.size());
    if (value.starts_with("$HOME")) value = home + value.substr(5);
    if (!value.starts_with("/")) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

}  // namespace

std::string DocumentsFolder() {
  const std::string home = Setting("HOME").value_or("");
  std::string config = Setting("XDG_CONFIG_HOME").value_or("");
  if (config.empty() && !home.empty()) config = home + "/.config";
  if (!config.empty()) {
    if (auto documents = DocumentsEntry(config + "/user-dirs.dirs", home); documents && IsFolder(*documents)) {
      return *documents;
    }
  }
  return IsFolder(home) ? home : "";
}

std::unique_ptr<PrinterTarget> MakePrinterTarget(std::string_view setting) {
  if (setting.empty() || setting == "auto") {
    // The machine's printer when it has one; otherwise the printout still reaches the user,
    // as a PDF file among their documents.
    if (auto queue = DefaultCupsQueue()) return MakeCupsPrinter(*queue);
    return MakePdfPrinter(DocumentsFolder());
  }
  if (setting == "none") return std::make_unique<NoPrinter>();
  if (setting == "cups") return MakeCupsPrinter("");
  if (setting.starts_with("cups:") && setting.size() > 5) return MakeCupsPrinter(std::string(setting.substr(5)));
  if (setting.starts_with("pdf:")) return MakePdfPrinter(std::string(setting.substr(4)));
  if (setting.starts_with("text:")) return MakeTextPrinter(std::string(setting.substr(5)));
  if (setting.starts_with("raw:") && setting.size() > 4) return std::make_unique<RawPrinter>(std::string(setting.substr(4)));
  EndProgram(1, "VESTREL_PRINTER: unknown printer target \"" + std::string(setting) +
                    "\" (use auto, cups, cups:QUEUE, pdf:FOLDER, text:FOLDER, raw:PATH or none)");
}

}  // namespace platform
