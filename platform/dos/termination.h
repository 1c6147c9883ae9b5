// Ending the program from anywhere: a run-time error with its number as the exit code, or a
// plain end with a code and a message. Both unwind to the program entry as an exception,
// which closes the window before the message is written, and which tests catch.
#pragma once

#include <exception>
#include <new>
#include <string>
#include <string_view>

class ProgramEnd : public std::exception {
 public:
  ProgramEnd(int exit_code, std::string message) : exit_code_(exit_code), message_(std::move(message)) {}
  int ExitCode() const { return exit_code_; }
  // UTF-8 text for standard error, paths, queue names and key-script tokens in it as the user
  // wrote them; empty for a quiet end.
  const std::string& Message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  int exit_code_;
  std::string message_;
};

// Run-time error numbers the program reports.
constexpr int kErrorFileNotFound = 2;
constexpr int kErrorPathNotFound = 3;
constexpr int kErrorTooManyOpenFiles = 4;
constexpr int kErrorFileAccessDenied = 5;
constexpr int kErrorReadPastEnd = 100;
constexpr int kErrorPrinterWrite = 160;
constexpr int kErrorOutOfMemory = 203;
constexpr int kErrorRangeCheck = 213;
constexpr int kErrorArithmeticOverflow = 215;

// "Runtime error N: <reason>" on standard error, exit code N. The reason is the standard one
// for N, followed by the detail when one is given.
[[noreturn]] void RunError(int number, std::string_view detail = {});
[[noreturn]] void EndProgram(int exit_code, std::string message = {});
std::string RunErrorReason(int number);

// Runs code and returns what it returns; memory running out in it (std::bad_alloc) is
// run-time error 203, with the detail when one is given.
template <typename Code>
decltype(auto) OutOfMemoryIsRunError(Code&& code, std::string_view detail = {}) {
  try {
    return code();
  } catch (const std::bad_alloc&) {
    RunError(kErrorOutOfMemory, detail);
  }
}
