// The screens' key handling: the input becomes keys typed into a whole session of the program
// (with -k, on the synthetic data file, a ready printer that keeps what it gets). Every key
// reaches whatever screen, dialog or editor waits at that moment; after each one the shared
// state must hold together. A session ends with a confirmed quit (0) or when the keys are
// used up (3); any run-time error, crash or hang is a fault.
//
// The input is the key stream as the program reads it, with five bytes set aside:
//   0 S          an extended key: 0 and the scan code S (72 Up, 80 Down, 59 F1, ...)
//   1..27, 32..126, 128..255
//                that code: Ctrl+A..Ctrl+Z (Backspace 8, Tab 9, Enter 13), Esc, the printable
//                characters, the code page 437 letters (ä 84h, ö 94h, ü 81h, ß E1h, ...)
//   28 N ...     the N (at most 80) bytes after N typed at once, as fast typing would
//   29, 30, 31   the printer reports 90 (ready), 30 (no printer), then its own status again
//   127          500 ms pass before the next key
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/dos/cp437.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr uint8_t kExtendedKey = 0;
constexpr uint8_t kTypedAtOnce = 28;
constexpr uint8_t kPrinterReady = 29;
constexpr uint8_t kPrinterAbsent = 30;
constexpr uint8_t kPrinterAuto = 31;
constexpr uint8_t kWait = 127;
constexpr size_t kMostAtOnce = 80;

// Code page 437 codes as one quoted token of the key script.
std::string Quoted(const std::string& cp437) {
  std::string token = "\"";
  for (char c : platform::Cp437ToUtf8(cp437)) {
    if (c == '"' || c == '\\') token += '\\';
    token += c;
  }
  return token + "\"";
}

std::string KeyScript(const uint8_t* data, size_t size) {
  std::string script;
  for (size_t i = 0; i < size; ++i) {
    const uint8_t b = data[i];
    switch (b) {
      case kExtendedKey:
        if (++i == size) return script;
        script += Quoted(std::string(1, '\0') + static_cast<char>(data[i]));
        break;
      case kTypedAtOnce: {
        if (++i == size) return script;
        const size_t count = std::min<size_t>({static_cast<size_t>(data[i]), kMostAtOnce, size - i - 1});
        std::string text(reinterpret_cast<const char*>(data + i + 1), count);
        for (char& c : text) {
          if (c == '\0') c = ' ';  // no extended keys inside typed text
        }
        script += Quoted(text);
        i += count;
        break;
      }
      case kPrinterReady: script += "printer=90"; break;
      case kPrinterAbsent: script += "printer=30"; break;
      case kPrinterAuto: script += "printer=auto"; break;
      case kWait: script += "wait=500"; break;
      default: script += Quoted(std::string(1, static_cast<char>(b))); break;
    }
    script += ' ';
  }
  return script;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto folder = fuzzing::ScratchFolder() / "keys";
  std::filesystem::create_directories(folder);
  const std::vector<uint8_t>& file = fuzzing::SyntheticDataFile();
  fuzzing::WriteBytes(folder / "vestrel.obj", file.data(), file.size());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int code = fuzzing::RunSession(fuzzing::ScratchFolder() / "keys", KeyScript(data, size));
  fuzzing::ExpectExitCode(code, {0, 3});
  return 0;
}
