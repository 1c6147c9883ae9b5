// Build tool: writes vestrel.obj from the dictionary stream and the artwork, or the English
// edition's title and closing screens (their strip records) for its meanings file.
//   vestrel_databuild ART_FOLDER DICTIONARY.stream OUTPUT [--fonts FONTS.conf] [--threads N]
//                     [--allow-missing-art]
//   vestrel_databuild --english-screens ART_FOLDER OUTPUT [--fonts FONTS.conf] [--threads N]
// --fonts gives the fontconfig file that lists the only fonts the artwork may use, so that
// lettering comes out the same on every machine. --threads limits the threads (default: every
// processor the tool may use); the bytes do not depend on it. --allow-missing-art is for work
// in progress: a missing picture becomes a plain dark image instead of an error.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/databuild/data_build.h"
#include "tools/databuild/parallel.h"

namespace {

// libimagequant spreads some of its sums over OpenMP threads, and their number would decide
// the last bits of the colours chosen. With one OpenMP thread per job (the jobs themselves run
// in parallel) the result is the same on every machine. OpenMP reads its settings when the
// program starts, so the tool starts itself again with the setting when it is not given.
void RunWithOneOpenMpThread(char** argv) {
  const char* set = std::getenv("OMP_NUM_THREADS");
  if (set && std::strcmp(set, "1") == 0) return;
  setenv("OMP_NUM_THREADS", "1", 1);
  execv("/proc/self/exe", argv);
  std::cerr << "vestrel_databuild: cannot restart itself: " << std::strerror(errno) << "\n";
  std::exit(1);
}

// Written beside the old file and renamed over it, so that an interrupted build never leaves a
// short file that looks up to date.
bool WriteWhole(const std::string& output, const std::vector<uint8_t>& bytes) {
  const std::string partial = output + ".partial";
  {
    std::ofstream out(partial, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(partial, output, error);
  if (error) std::filesystem::remove(partial, error);
  return !error;
}

int WriteEnglishScreens(int argc, char** argv) {
  databuild::DataBuildOptions options;
  options.art_folder = argv[2];
  const std::string output = argv[3];
  options.threads = databuild::UsableProcessors();
  for (int i = 4; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--fonts" && i + 1 < argc) {
      setenv("FONTCONFIG_FILE", argv[++i], 1);
    } else if (arg == "--threads" && i + 1 < argc) {
      options.threads = std::max(1, std::atoi(argv[++i]));
    } else {
      std::cerr << "vestrel_databuild: unknown option " << arg << "\n";
      return 2;
    }
  }
  try {
    if (!WriteWhole(output, databuild::BuildEditionScreens(options))) {
      std::cerr << "vestrel_databuild: cannot write " << output << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "vestrel_databuild: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--english-screens") {
    RunWithOneOpenMpThread(argv);
    return WriteEnglishScreens(argc, argv);
  }
  if (argc < 4) {
    std::cerr << "usage: vestrel_databuild ART_FOLDER DICTIONARY.stream OUTPUT [--fonts FONTS.conf] [--threads N]"
                 " [--allow-missing-art]\n";
    return 2;
  }
  RunWithOneOpenMpThread(argv);
  const auto start = std::chrono::steady_clock::now();
  databuild::DataBuildOptions options;
  options.art_folder = argv[1];
  const std::string dictionary_path = argv[2];
  const std::string output = argv[3];
  options.threads = databuild::UsableProcessors();
  for (int i = 4; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--allow-missing-art") {
      options.allow_missing_art = true;
    } else if (arg == "--fonts" && i + 1 < argc) {
      setenv("FONTCONFIG_FILE", argv[++i], 1);
    } else if (arg == "--threads" && i + 1 < argc) {
      options.threads = std::max(1, std::atoi(argv[++i]));
    } else {
      std::cerr << "vestrel_databuild: unknown option " << arg << "\n";
      return 2;
    }
  }
  std::ifstream dictionary(dictionary_path, std::ios::binary);
  if (!dictionary) {
    std::cerr << "vestrel_databuild: cannot read " << dictionary_path << "\n";
    return 1;
  }
  options.dictionary_stream.assign(std::istreambuf_iterator<char>(dictionary), std::istreambuf_iterator<char>());

  try {
    const databuild::DataBuildResult result = databuild::BuildDataFile(options);
    for (const std::string& name : result.missing_art) {
      std::cerr << "vestrel_databuild: warning: data/art/" << name << " is missing; its records hold a blank image\n";
    }
    // Written beside the old file and renamed over it, so that an interrupted build never
    // leaves a short file that looks up to date.
    const std::string partial = output + ".partial";
    std::error_code error;
    const bool written = result.file.WriteTo(partial);
    if (written) std::filesystem::rename(partial, output, error);
    if (!written || error) {
      std::cerr << "vestrel_databuild: cannot write " << output << "\n";
      std::filesystem::remove(partial, error);
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "vestrel_databuild: " << e.what() << "\n";
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "vestrel_databuild: wrote " << output << " in " << std::fixed << std::setprecision(1) << seconds
            << " s on " << options.threads << " threads\n";
  return 0;
}
