// Building the whole of vestrel.obj from the sources: the dictionary stream the meaning
// compiler wrote, and the artwork, rendered, reduced to the palette plan and composed into
// records with the one writer of each record kind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "deck/data_file_writer.h"

namespace databuild {

struct DataBuildOptions {
  std::filesystem::path art_folder;  // data/art
  std::vector<uint8_t> dictionary_stream;
  // Work in progress: a missing picture leaves a plain dark image in its records instead of
  // failing the build.
  bool allow_missing_art = false;
  int threads = 1;
};

struct DataBuildResult {
  DataFileImage file;
  std::vector<std::string> missing_art;  // art files that were not there (allow_missing_art)
};

// The same options give the same bytes, whatever the number of threads. Throws
// std::runtime_error naming what is wrong (missing art, art librsvg cannot draw, a dictionary
// stream that runs into the palettes).
DataBuildResult BuildDataFile(const DataBuildOptions& options);

// The English edition's title and closing screens (screens/en/), reduced to the palettes of the
// German ones, which vestrel.obj holds and the program shows them in: the title's strip records,
// then the closing's, back to back, as the English meanings file carries them after its
// meanings. Throws as BuildDataFile does (missing art included).
std::vector<uint8_t> BuildEditionScreens(const DataBuildOptions& options);

}  // namespace databuild
