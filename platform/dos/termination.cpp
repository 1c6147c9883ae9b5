/*
 * Ends the program by throwing ProgramEnd, which carries the exit code and the message to whoever
 * catches it; nothing here writes or exits directly.
 */
#include "platform/dos/termination.h"

#include <string>

std::string RunErrorReason(int number) {
  switch (number) {
    case kErrorFileNotFound: return "file not found";
    case kErrorPathNotFound: return "path not found";
    case kErrorTooManyOpenFiles: return "too many open files";
    case kErrorFileAccessDenied: return "file access denied";
    case kErrorReadPastEnd: return "read past the end of the file";
    case kErrorPrinterWrite: return "printer write failed";
    case kErrorOutOfMemory: return "out of memory";
    case kErrorRangeCheck: return "index outside its table";
    case kErrorArithmeticOverflow: return "arithmetic overflow";
    // Numbers without a case of their own share this wording; RunError still puts the number
    // itself in the message.
    default: return "input/output error";
  }
}

void RunError(int number, std::string_view detail) {
  std::string message = "Runtime error " + std::to_string(number) + ": " + RunErrorReason(number);
  // RunError(2, "A.TXT") gives "Runtime error 2: file not found (A.TXT)"; without a detail the
  // brackets are left out.
  if (!detail.empty()) {
    message += " (";
    message += detail;
    message += ")";
  }
  throw ProgramEnd(number, std::move(message));
}

void EndProgram(int exit_code, std::string message) { throw ProgramEnd(exit_code, std::move(message)); }
