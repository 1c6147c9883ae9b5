/*
 * Splits the written byte stream at form feeds and hands each piece to Deliver; the unfinished
 * piece and the line-end state live in members, so a Write call may end anywhere.
 */
#include "platform/printers/printout_target.h"

namespace platform {
namespace {

constexpr char kFormFeed = '\x0C';

}  // namespace

bool PrintoutTarget::Write(std::string_view bytes) {
  bool delivered = true;
  for (const char byte : bytes) {
    // Only a CR is dropped here: after a form feed, an LF without its CR starts the next printout.
    if (line_end_to_skip_ == 1 && byte == '\r') {
      line_end_to_skip_ = 2;
      continue;
    }
    if (line_end_to_skip_ == 2 && byte == '\n') {
      line_end_to_skip_ = 0;
      continue;
    }
    line_end_to_skip_ = 0;
    printout_ += byte;
    if (byte != kFormFeed) continue;
    // The printout is gone either way: a failed one is not retried by the next form feed.
    const std::string printout = std::move(printout_);
    printout_.clear();
    line_end_to_skip_ = 1;
    // printout_ is already empty, so this flag alone keeps Printing() true during Deliver, and it
    // stays set if Deliver throws.
    delivering_ = true;
    if (!Deliver(printout)) delivered = false;
    delivering_ = false;
  }
  return delivered;
}

bool PrintoutTarget::Finish() {
  line_end_to_skip_ = 0;
  if (printout_.empty()) return true;
  const std::string printout = std::move(printout_);
  printout_.clear();
  delivering_ = true;
  const bool delivered = Deliver(printout);
  delivering_ = false;
  return delivered;
}

}  // namespace platform
