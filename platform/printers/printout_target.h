// The base of the printer targets that deliver whole printouts (a CUPS job, a PDF file)
// instead of a stream of bytes: it collects what the program writes and hands each printout
// over at its form feed.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/printer_target.h"

namespace platform {

class PrintoutTarget : public PrinterTarget {
 public:
  // Collects the bytes; a form feed completes the printout, and the CR LF the program writes
  // after it belongs to that printout, so it does not start the next one.
  bool Write(std::string_view bytes) final;
  // Delivers a printout the program left without its form feed.
  bool Finish() final;
  bool Printing() const final { return delivering_ || !printout_.empty(); }

 protected:
  // One complete printout in code page 437, with CR LF line ends and the form feed at its end
  // when it had one. False when it could not be delivered.
  virtual bool Deliver(std::string_view printout) = 0;

 private:
  std::string printout_;
  bool delivering_ = false;
  // After a form feed: 1 while a CR is expected, 2 while the LF after it is expected.
  int line_end_to_skip_ = 0;
};

}  // namespace platform
