/*
 * Reduces a printout to plain lines while it is still code page 437, one byte per character, and
 * converts it last.
 */
#include "platform/printers/printout_text.h"

#include "platform/dos/cp437.h"

namespace platform {

std::string PrintoutAsUtf8Text(std::string_view printout) {
  if (!printout.empty() && printout.back() == '\x0C') printout.remove_suffix(1);
  std::string cp437;
  cp437.reserve(printout.size());
  for (size_t i = 0; i < printout.size(); ++i) {
    if (printout[i] == '\r' && i + 1 < printout.size() && printout[i + 1] == '\n') continue;
    cp437 += printout[i];
  }
  return Cp437ToUtf8(cp437);
}

std::string WrittenPrintoutAsUtf8Text(std::string_view written) {
  // Only the CR LF goes here; the form feed, now last, is dropped by PrintoutAsUtf8Text.
  if (written.ends_with("\x0C\r\n")) written.remove_suffix(2);
  return PrintoutAsUtf8Text(written);
}

}  // namespace platform
