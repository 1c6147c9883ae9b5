// What the fuzz targets share: a whole headless session of the program in a folder of its
// own, and the check that it ended in a way the program explains.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace fuzzing {

// A folder under the system's temporary folder, made once per process and removed at exit.
const std::filesystem::path& ScratchFolder();

// Runs RunVestrel(arguments) in the headless backend with key_script, a capturing printer and
// the current folder set to folder (where vestrel.obj is looked for), and returns the exit
// code: 0 for a confirmed quit, 3 when the script was used up, else the run-time error.
// After every key the shared state is checked (see CheckSharedState).
int RunSession(const std::filesystem::path& folder, const std::string& key_script,
               const std::vector<std::string>& arguments = {"-k"});

// Stops the fuzzer (abort, which libFuzzer reports with the input) unless code is one of
// the expected exit codes.
void ExpectExitCode(int code, std::initializer_list<int> expected);

// Aborts when the spread and the flags disagree: CardUsed must mark exactly the cards of the
// spread, no card may lie twice, a laid spread is complete and ScreenState is 1, 2 or 3.
void CheckSharedState();

// The bytes of the synthetic vestrel.obj of the tests (the build's real dictionary,
// predictable palettes and one-colour pictures).
const std::vector<uint8_t>& SyntheticDataFile();

// Writes bytes to path, replacing the file.
void WriteBytes(const std::filesystem::path& path, const uint8_t* data, size_t size);

}  // namespace fuzzing
