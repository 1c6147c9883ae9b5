// The layers of the program, checked on every include of its folders: each folder uses only
// the folders beneath it, the host's headers (SDL, libcups, cairo, emscripten) stay in
// platform/, and the host side of the platform layer (the folders host/, backend/ and
// printers/, and the input's headers for backends and tests) is seen only by the platform
// layer itself and the program's start-up in shell/. Inside platform/ the folders are layers
// too (host/ at the bottom, backend/ at the top). Within backend/ and printers/, each backend
// and each printer set has a folder of its own, a library that a build picks: only the sets of
// the same host folder see into it (the desktop's choice of backend sees the sdl and headless
// backends), never the core.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Layer {
  std::string folder;
  std::vector<std::string> uses;  // besides itself
};

// Layers as the build lists them: "folder:used,used" entries separated by blanks.
std::vector<Layer> ParseLayers(const char* list) {
  std::vector<Layer> result;
  std::stringstream entries(list);
  for (std::string entry; entries >> entry;) {
    const size_t colon = entry.find(':');
    Layer layer{entry.substr(0, colon), {}};
    std::stringstream uses(colon == std::string::npos ? "" : entry.substr(colon + 1));
    for (std::string used; std::getline(uses, used, ',');) layer.uses.push_back(used);
    result.push_back(layer);
  }
  return result;
}

// The program's folders and what each uses, as program.cmake lists them
// ("platform: deck:platform graphics:deck,platform ...").
const std::vector<Layer>& Layers() {
  static const std::vector<Layer> layers = ParseLayers(VESTREL_PROGRAM_LAYERS);
  return layers;
}

// The folders inside platform/ and what each uses, as platform/CMakeLists.txt lists them
// ("host: dos:host ... backend:host,dos,graph,input,printers").
const std::vector<Layer>& PlatformLayers() {
  static const std::vector<Layer> layers = ParseLayers(VESTREL_PLATFORM_LAYERS);
  return layers;
}

// System headers of the host libraries, by how their include names begin.
constexpr std::string_view kHostHeaders[] = {"SDL", "cups/", "cairo", "emscripten"};

// The host side of the platform layer: the backends and the printer targets. Each subfolder
// of them is one backend or printer set.
constexpr std::string_view kHostFolders[] = {"platform/backend/", "platform/printers/"};
// What the platform needs of the machine (the backend and printer target interfaces) and the
// input's headers for the backends and the tests: for the platform layer and shell/ only.
constexpr std::string_view kPlatformSideHeaders[] = {"platform/host/", "platform/input/key_buffer.h",
                                                     "platform/input/hot_area_presses.h",
                                                     "platform/input/test_hooks.h"};

// The folder inside platform/ that a path of platform/ lies in ("dos" for platform/dos/x.h),
// empty for the files directly in platform/.
std::string PlatformFolderOf(std::string_view path) {
  const std::string_view rest = path.substr(path.find('/') + 1);
  const size_t slash = rest.find('/');
  return slash == std::string_view::npos ? "" : std::string(rest.substr(0, slash));
}

// Inside platform/: each folder uses only the folders beneath it, and the files directly in
// platform/ only each other.
std::optional<std::string> PlatformIncludeProblem(std::string_view file, const std::string& name) {
  const std::string from = PlatformFolderOf(file);
  const std::string to = PlatformFolderOf(name);
  if (from == to || to.empty()) return std::nullopt;
  if (from.empty()) return "includes " + name + "; the files directly in platform/ use only each other";
  const auto layer = std::find_if(PlatformLayers().begin(), PlatformLayers().end(),
                                  [&](const Layer& candidate) { return candidate.folder == from; });
  if (layer == PlatformLayers().end()) return "platform/" + from + "/ is not among the platform's folders";
  if (std::find(layer->uses.begin(), layer->uses.end(), to) != layer->uses.end()) return std::nullopt;
  std::string allowed;
  for (const std::string& used : layer->uses) allowed += " " + used + "/";
  return "includes " + name + "; platform/" + from + "/ uses only itself" + allowed +
         " and the files directly in platform/";
}

const Layer* FindLayer(std::string_view folder) {
  for (const Layer& layer : Layers())
    if (layer.folder == folder) return &layer;
  return nullptr;
}

// The host folder a path lies in and, when it lies in one of its sets, that set's folder.
struct HostPlace {
  std::string_view host;
  std::string set;
};
std::optional<HostPlace> HostPlaceOf(std::string_view path) {
  for (std::string_view host : kHostFolders) {
    if (!path.starts_with(host)) continue;
    const std::string_view rest = path.substr(host.size());
    const size_t slash = rest.find('/');
    return HostPlace{host,
                     slash == std::string_view::npos ? "" : std::string(host) + std::string(rest.substr(0, slash))};
  }
  return std::nullopt;
}

// The include a line makes: its opening '<' or '"' and the name; nothing for another line.
struct Include {
  char opening;
  std::string name;
};
std::optional<Include> IncludeOf(std::string_view line) {
  const auto skip_blanks = [&line] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skip_blanks();
  if (!line.starts_with("#")) return std::nullopt;
  line.remove_prefix(1);
  skip_blanks();
  if (!line.starts_with("include")) return std::nullopt;
  line.remove_prefix(7);
  skip_blanks();
  if (line.empty() || (line.front() != '<' && line.front() != '"')) return std::nullopt;
  const char opening = line.front();
  const size_t end = line.find(opening == '<' ? '>' : '"', 1);
  if (end == std::string_view::npos || end == 1) return std::nullopt;
  return Include{opening, std::string(line.substr(1, end - 1))};
}

// What is wrong with one line of a file (its path from the source folder); nothing for a good
// include or another line.
std::optional<std::string> IncludeProblem(std::string_view file, const std::string& line) {
  const std::optional<Include> include = IncludeOf(line);
  if (!include) return std::nullopt;
  const std::string_view folder = file.substr(0, file.find('/'));
  const std::string& name = include->name;
  if (include->opening == '<') {
    if (folder == "platform") return std::nullopt;
    for (std::string_view host : kHostHeaders)
      if (name.starts_with(host)) return "includes the host header <" + name + ">, which only platform/ may";
    return std::nullopt;
  }
  const size_t slash = name.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::string target = name.substr(0, slash);
  if (target != folder) {
    const Layer* layer = FindLayer(folder);
    if (layer == nullptr) return std::string(folder) + "/ is not among the program's folders";
    if (std::find(layer->uses.begin(), layer->uses.end(), target) == layer->uses.end()) {
      std::string allowed;
      for (const std::string& used : layer->uses) allowed += " " + used + "/";
      return "includes " + name + "; " + std::string(folder) + "/ uses only itself" + allowed;
    }
  }
  if (folder == "platform" && target == "platform") {
    if (auto problem = PlatformIncludeProblem(file, name)) return problem;
  }
  for (std::string_view header : kPlatformSideHeaders) {
    if (name.starts_with(header) && folder != "platform" && folder != "shell")
      return "includes " + name + ", the host side of the platform layer";
  }
  const std::optional<HostPlace> included = HostPlaceOf(name);
  if (!included) return std::nullopt;
  if (folder != "platform" && folder != "shell") return "includes " + name + ", the host side of the platform layer";
  if (!included->set.empty()) {
    const std::optional<HostPlace> includer = HostPlaceOf(file);
    if (!includer || includer->host != included->host || includer->set.empty())
      return "includes " + name + " from " + included->set + "/, which only the sets beside it in " +
             std::string(included->host) + " see";
  }
  return std::nullopt;
}

TEST(Layering, TheRuleOfEachKindOfInclude) {
  struct Case {
    std::string_view file;
    std::string line;
    bool allowed;
  };
  const Case cases[] = {
      {"board/spread_board.cpp", R"(#include "grid/card_grid.h")", true},
      {"board/spread_board.cpp", R"(#include "board/spread_form.h")", true},
      {"board/spread_board.cpp", R"(#include "shell/program.h")", false},
      {"external/entry_boxes.cpp", R"(#include "board/spread_form.h")", false},
      {"browser/card_view.cpp", R"(  #  include "external/entry_boxes.h"  // a comment)", false},
      {"grid/card_grid.cpp", R"(#include "browser/card_view.h")", false},
      {"graphics/widgets.cpp", R"(#include "grid/card_grid.h")", false},
      {"graphics/widgets.cpp", R"(#include "deck/shared_state.h")", true},
      {"deck/cards.cpp", R"(#include "graphics/widgets.h")", false},
      {"platform/dos/printer.cpp", R"(#include "deck/cards.h")", false},
      {"deck/cards.cpp", R"(#include "tools/databuild/data_build.h")", false},
      {"shell/program.cpp", R"(#include "browser/card_browser_screen.h")", true},
      // The host side: host/, backend/, printers/ and the input's backend headers for platform/
      // and shell/ only.
      {"shell/main.cpp", R"(#include "platform/host/backend.h")", true},
      {"shell/main.cpp", R"(#include "platform/host/printer_target.h")", true},
      {"graphics/widgets.cpp", R"(#include "platform/input/keyboard.h")", true},
      {"graphics/widgets.cpp", R"(#include "platform/input/hot_areas.h")", true},
      {"graphics/widgets.cpp", R"(#include "platform/input/key_buffer.h")", false},
      {"graphics/widgets.cpp", R"(#include "platform/input/hot_area_presses.h")", false},
      {"graphics/widgets.cpp", R"(#include "platform/input/test_hooks.h")", false},
      {"board/spread_form.cpp", R"(#include "platform/host/printer_target.h")", false},
      {"deck/cards.cpp", R"(#include "platform/host/backend.h")", false},
      {"deck/cards.cpp", R"(#include "platform/printers/printout_text.h")", false},
      // Inside platform/: host/ beneath the DOS services beneath graph/ and input/; the
      // printers and backends on top.
      {"platform/dos/timing.cpp", R"(#include "platform/host/backend.h")", true},
      {"platform/dos/printer.cpp", R"(#include "platform/host/printer_target.h")", true},
      {"platform/host/backend.cpp", R"(#include "platform/dos/termination.h")", false},
      {"platform/host/calendar.cpp", R"(#include "platform/input/keyboard.h")", false},
      {"platform/dos/printer.cpp", R"(#include "platform/input/keyboard.h")", false},
      {"platform/dos/printer.cpp", R"(#include "platform/printers/printout_text.h")", false},
      {"platform/graph/driver.cpp", R"(#include "platform/input/keyboard.h")", false},
      {"platform/input/pointer.cpp", R"(#include "platform/graph/screen_size.h")", true},
      {"platform/input/keyboard.cpp", R"(#include "platform/input/key_buffer.h")", true},
      {"platform/input/hot_areas.cpp", R"(#include "platform/backend/sdl/sdl_backend.h")", false},
      {"platform/printers/printout_text.cpp", R"(#include "platform/dos/cp437.h")", true},
      {"platform/printers/printout_text.cpp", R"(#include "platform/input/keyboard.h")", false},
      {"platform/journal/journal_location.cpp", R"(#include "platform/settings.h")", true},
      {"platform/settings.cpp", R"(#include "platform/host/backend.h")", false},
      {"platform/backend/headless/headless_backend.cpp", R"(#include "platform/input/key_buffer.h")", true},
      {"platform/unknown/thing.cpp", R"(#include "platform/host/backend.h")", false},
      // A backend's or printer set's folder: seen by the sets beside it only.
      {"platform/backend/desktop/backend_choice.cpp", R"(#include "platform/backend/sdl/sdl_backend.h")", true},
      {"platform/backend/sdl/sdl_backend.cpp", R"(#include "platform/backend/sdl/sdl_keys.h")", true},
      {"platform/printers/web/web_printer.cpp", R"(#include "platform/printers/printout_text.h")", true},
      {"shell/main.cpp", R"(#include "platform/backend/sdl/sdl_backend.h")", false},
      {"platform/input/keyboard.cpp", R"(#include "platform/backend/headless/headless_backend.h")", false},
      {"platform/host/backend.cpp", R"(#include "platform/backend/web/web_keys.h")", false},
      {"platform/printers/printout_target.cpp", R"(#include "platform/printers/desktop/printout_pdf.h")", false},
      {"platform/backend/sdl/sdl_backend.cpp", R"(#include "platform/printers/desktop/printout_pdf.h")", false},
      {"platform/dos/printer.cpp", R"(#include "platform/printers/desktop/printer_targets.h")", false},
      {"platform/backend/sdl/sdl_backend.cpp", "#include <SDL.h>", true},
      {"platform/backend/web/web_backend.cpp", "#include <emscripten/html5.h>", true},
      {"deck/cards.cpp", "#include <SDL2/SDL_keycode.h>", false},
      {"shell/main.cpp", "#include <emscripten.h>", false},
      {"browser/card_printout.cpp", "#include <cairo-pdf.h>", false},
      {"board/spread_form.cpp", "#include <cups/cups.h>", false},
      {"board/spread_form.cpp", "#include <string>", true},
      {"board/spread_form.cpp", "// #include is explained here", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!IncludeProblem(c.file, c.line).has_value(), c.allowed) << c.file << ": " << c.line;
}

TEST(Layering, EveryIncludeOfTheProgramKeepsToItsLayer) {
  const std::filesystem::path source_dir = VESTREL_SOURCE_DIR;
  std::vector<std::string> problems;
  bool found_includes = false;
  for (const Layer& layer : Layers()) {
    ASSERT_TRUE(std::filesystem::is_directory(source_dir / layer.folder)) << layer.folder << "/ is listed, but missing";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source_dir / layer.folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      const std::string file = std::filesystem::relative(entry.path(), source_dir).generic_string();
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        found_includes = found_includes || line.find("#include") != std::string::npos;
        if (auto problem = IncludeProblem(file, line))
          problems.push_back(file + ":" + std::to_string(number) + ": " + *problem);
      }
    }
  }
  EXPECT_TRUE(found_includes) << "no source files under " << source_dir;
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

// Each backend and each printer set is a library of its own folder, and the core compiles
// nothing of theirs: a build then takes a set whole or not at all.
TEST(Layering, EveryBackendAndPrinterSetIsALibraryOfItsOwnFolder) {
  const std::filesystem::path source_dir = VESTREL_SOURCE_DIR;
  // The .cpp files a CMakeLists.txt names, comments left out.
  const auto sources_of = [](const std::filesystem::path& cmake_file) {
    std::ifstream in(cmake_file);
    std::vector<std::string> found;
    for (std::string line; std::getline(in, line);) {
      std::stringstream words(line.substr(0, line.find('#')));
      for (std::string word; words >> word;) {
        while (!word.empty() && (word.back() == ')' || word.back() == '"')) word.pop_back();
        if (word.ends_with(".cpp")) found.push_back(word);
      }
    }
    return found;
  };
  int sets = 0;
  for (std::string_view host : kHostFolders) {
    for (const auto& entry : std::filesystem::directory_iterator(source_dir / host)) {
      if (!entry.is_directory()) continue;
      ++sets;
      const std::string set = std::filesystem::relative(entry.path(), source_dir).generic_string();
      const std::filesystem::path cmake_file = entry.path() / "CMakeLists.txt";
      ASSERT_TRUE(std::filesystem::exists(cmake_file)) << set << "/ has no CMakeLists.txt of its own";
      for (const std::string& file : sources_of(cmake_file))
        EXPECT_TRUE(file.find('/') == std::string::npos)
            << set << "/CMakeLists.txt builds " << file << " of another folder";
    }
  }
  EXPECT_GT(sets, 0) << "no backends under " << source_dir;
  for (const std::string& file : sources_of(source_dir / "platform" / "CMakeLists.txt")) {
    const std::optional<HostPlace> place = HostPlaceOf("platform/" + file);
    EXPECT_TRUE(!place || place->set.empty()) << "the core library builds " << file << " of " << place->set << "/";
  }
}

}  // namespace
