// The printer targets that write each printout into a file of its own in a folder (pdf:,
// text:): whether the folder can take a file and why not, the file names by date and time,
// and the line on standard error that says where each printout went.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/backend.h"
#include "platform/printers/printout_target.h"

namespace platform {

// Writes all of bytes to the file; 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes);

// The time as "YYYY-MM-DDTHH:MM:SS", for a file's creation date.
std::string IsoTimestamp(const LocalTime& time);

class FolderPrinter : public PrintoutTarget {
 public:
  // scheme names the target ("pdf"), extension the files (".pdf"); an empty folder is the
  // current folder.
  FolderPrinter(std::string scheme, std::string folder, std::string extension);

  uint8_t Status() override;
  std::string Problem() const override { return problem_; }
  std::string Describe() const override;

 protected:
  // Writes the printout into the new, empty file; 0, or the errno of what failed.
  virtual int WriteContent(std::string_view printout, int fd, const LocalTime& now) = 0;

 private:
  bool Deliver(std::string_view printout) final;
  std::string Folder() const { return folder_.empty() ? "." : folder_; }
  // A new file vestrel-YYYY-MM-DD-HHMMSS.EXT, or with -2, -3 ... when that name is taken.
  int CreateFile(const LocalTime& now, std::string& path) const;

  std::string scheme_;
  std::string folder_;
  std::string extension_;
  std::string problem_;
  std::string failure_;
};

}  // namespace platform
