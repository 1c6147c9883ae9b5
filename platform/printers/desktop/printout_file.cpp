/*
 * Turns each printout into a new file of its own, leaving the content to the derived class.
 * Deliver takes the time once, creates the file, has WriteContent fill it through the descriptor,
 * closes it and then either announces the full path or removes the file. Errors travel as errno
 * values until Deliver puts them into words for Describe, while Status keeps its own reason for
 * Problem.
 */
#include "platform/printers/desktop/printout_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/dos/printer.h"
#include "platform/folders.h"

namespace platform {
namespace {

// The format must take exactly six ints, from year down to second. A longer result than the buffer
// holds would be cut short, not overrun it.
std::string Stamp(const char* format, const LocalTime& time) {
  char text[48];
  std::snprintf(text, sizeof(text), format, time.year, time.month, time.day, time.hour, time.minute, time.second);
  return text;
}

}  // namespace

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take only part of the bytes, so the loop goes on with the rest; a signal before
    // anything was written just repeats the call.
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // Without this, a write that takes nothing would loop for ever.
    if (written == 0) return EIO;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

std::string IsoTimestamp(const LocalTime& time) { return Stamp("%04d-%02d-%02dT%02d:%02d:%02d", time); }

FolderPrinter::FolderPrinter(std::string scheme, std::string folder, std::string extension)
    : scheme_(std::move(scheme)), folder_(std::move(folder)), extension_(std::move(extension)) {}

uint8_t FolderPrinter::Status() {
  problem_ = FolderProblem(Folder());
  if (problem_.empty()) return kPrinterStatusReady;
  // Tells a folder that cannot be reached (no printer) from one that is there but unusable (I/O
  // error).
  struct stat info {};
  return ::stat(Folder().c_str(), &info) != 0 ? kPrinterStatusNoPrinter : kPrinterStatusIoError;
}

std::string FolderPrinter::Describe() const {
  std::string description = scheme_ + ":" + folder_;
  if (!failure_.empty()) description += ": " + failure_;
  return description;
}

bool FolderPrinter::Deliver(std::string_view printout) {
  failure_.clear();
  const LocalTime now = ActiveBackend().Now();
  std::string path;
  const int fd = CreateFile(now, path);
  if (fd < 0) {
    failure_ = std::string("cannot create a file: ") + std::strerror(errno);
    return false;
  }
  int error = WriteContent(printout, fd, now);
  // close can report a write error that came late, so it counts as a failure too, but it never
  // replaces an earlier error.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(path.c_str());  // no half-written file stays behind
    failure_ = "cannot write " + path + ": " + std::strerror(error);
    return false;
  }
  std::error_code ignored;
  const std::filesystem::path full = std::filesystem::absolute(path, ignored).lexically_normal();
  AnnouncePrinter("printout written to " + full.string());
  return true;
}

int FolderPrinter::CreateFile(const LocalTime& now, std::string& path) const {
  const std::string stamp = Stamp("vestrel-%04d-%02d-%02d-%02d%02d%02d", now);
  for (int number = 1;; ++number) {
    path = Folder() + "/" + stamp;
    if (number > 1) path.append("-").append(std::to_string(number));
    path += extension_;
    // O_EXCL makes the check and the creation one step, so an existing file is never overwritten.
    // A second printout within the same second meets EEXIST and gets "-2"; any other error ends
    // the search, with errno left for Deliver.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

}  // namespace platform
