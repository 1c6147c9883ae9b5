// The layers of the program, checked on every include of its folders: each folder uses only
// the folders beneath it, the host's headers (SDL, libcups, cairo, emscripten) stay in
// platform/, and the host side of the platform layer (backends, the key buffer, printer
// targets) is seen only by the platform layer itself and the program's start-up in shell/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Layer {
  std::string_view folder;
  std::vector<std::string_view> uses;  // besides itself
};

const std::vector<Layer>& Layers() {
  static const std::vector<Layer> layers = {
      {"platform", {}},
      {"deck", {"platform"}},
      {"graphics", {"deck", "platform"}},
      {"grid", {"graphics", "deck", "platform"}},
      {"board", {"grid", "graphics", "deck", "platform"}},
      {"external", {"grid", "graphics", "deck", "platform"}},
      {"browser", {"grid", "graphics", "deck", "platform"}},
      {"journal", {"grid", "graphics", "deck", "platform"}},
      {"shell", {"board", "external", "browser", "journal", "grid", "graphics", "deck", "platform"}},
  };
  return layers;
}

// System headers of the host libraries, by how their include names begin.
constexpr std::string_view kHostHeaders[] = {"SDL", "cups/", "cairo", "emscripten"};

// Headers of the platform layer's host side.
constexpr std::string_view kHostSide[] = {"platform/backend/", "platform/dos/key_buffer.h",
                                          "platform/dos/printer_target", "platform/dos/printout_"};

const Layer* FindLayer(std::string_view folder) {
  for (const Layer& layer : Layers())
    if (layer.folder == folder) return &layer;
  return nullptr;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// What is wrong with one line of a file in folder; nothing for a good include or another line.
std::optional<std::string> IncludeProblem(std::string_view folder, const std::string& line) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::smatch match;
  if (!std::regex_search(line, match, include)) return std::nullopt;
  const std::string name = match[2];
  if (match[1] == "<") {
    if (folder == "platform") return std::nullopt;
    for (std::string_view host : kHostHeaders)
      if (StartsWith(name, host)) return "includes the host header <" + name + ">, which only platform/ may";
    return std::nullopt;
  }
  const size_t slash = name.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::string target = name.substr(0, slash);
  if (target == folder) return std::nullopt;
  const Layer& layer = *FindLayer(folder);
  if (std::find(layer.uses.begin(), layer.uses.end(), target) == layer.uses.end()) {
    std::string allowed;
    for (std::string_view used : layer.uses) allowed += " " + std::string(used) + "/";
    return "includes " + name + "; " + std::string(folder) + "/ uses only itself" + allowed;
  }
  if (folder != "shell")
    for (std::string_view host : kHostSide)
      if (StartsWith(name, host)) return "includes " + name + ", the host side of the platform layer";
  return std::nullopt;
}

TEST(Layering, TheRuleOfEachKindOfInclude) {
  struct Case {
    std::string_view folder;
    std::string line;
    bool allowed;
  };
  const Case cases[] = {
      {"board", R"(#include "grid/card_grid.h")", true},
      {"board", R"(#include "board/spread_form.h")", true},
      {"board", R"(#include "shell/program.h")", false},
      {"external", R"(#include "board/spread_form.h")", false},
      {"browser", R"(  #  include "external/entry_boxes.h"  // a comment)", false},
      {"grid", R"(#include "browser/card_view.h")", false},
      {"graphics", R"(#include "grid/card_grid.h")", false},
      {"graphics", R"(#include "deck/shared_state.h")", true},
      {"deck", R"(#include "graphics/widgets.h")", false},
      {"platform", R"(#include "deck/cards.h")", false},
      {"deck", R"(#include "tools/databuild/data_build.h")", false},
      {"shell", R"(#include "browser/card_browser_screen.h")", true},
      {"shell", R"(#include "platform/backend/backend.h")", true},
      {"graphics", R"(#include "platform/dos/keyboard.h")", true},
      {"graphics", R"(#include "platform/dos/key_buffer.h")", false},
      {"board", R"(#include "platform/dos/printer_target.h")", false},
      {"deck", R"(#include "platform/backend/backend.h")", false},
      {"platform", R"(#include "platform/backend/backend.h")", true},
      {"platform", "#include <SDL.h>", true},
      {"platform", "#include <emscripten/html5.h>", true},
      {"deck", "#include <SDL2/SDL_keycode.h>", false},
      {"shell", "#include <emscripten.h>", false},
      {"browser", "#include <cairo-pdf.h>", false},
      {"board", "#include <cups/cups.h>", false},
      {"board", "#include <string>", true},
      {"board", "// #include is explained here", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!IncludeProblem(c.folder, c.line).has_value(), c.allowed) << c.folder << ": " << c.line;
}

TEST(Layering, EveryIncludeOfTheProgramKeepsToItsLayer) {
  const std::filesystem::path source_dir = VESTREL_SOURCE_DIR;
  std::vector<std::string> problems;
  bool found_includes = false;
  for (const Layer& layer : Layers()) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source_dir / layer.folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        found_includes = found_includes || line.find("#include") != std::string::npos;
        if (auto problem = IncludeProblem(layer.folder, line))
          problems.push_back(std::filesystem::relative(entry.path(), source_dir).string() + ":" +
                             std::to_string(number) + ": " + *problem);
      }
    }
  }
  EXPECT_TRUE(found_includes) << "no source files under " << source_dir;
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

}  // namespace
