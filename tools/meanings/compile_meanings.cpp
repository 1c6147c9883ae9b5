// Build tool: compiles data/meanings/cardNN.txt into the program's word-number tables (a C++
// source) and the dictionary stream of the data file. Fails with every broken rule listed.
//   vestrel_meanings MEANINGS_FOLDER TABLES.cpp DICTIONARY.stream [--report-only | --lenient]
//   vestrel_meanings --english MEANINGS_FOLDER MEANINGS.obj [SCREENS] [--report-only | --lenient]
// --report-only checks and reports without writing; --lenient writes the outputs even when
// rules are broken (for work in progress on the texts). --english compiles the English texts
// of data/meanings/en into their own data file (dictionary and word tables together), followed by
// the bytes of SCREENS (the English title and closing screens' strips) when given.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "deck/data_file_writer.h"
#include "tools/meanings/meaning_compiler.h"

namespace {

constexpr size_t kTokenSlots = 16628 + 1;

bool WriteTables(const std::string& path, meanings::Tables tables) {
  // Texts that are not yet in shape still give tables of the program's size: cut or padded.
  tables.tokens.resize(kTokenSlots, -2);
  tables.tokens.back() = -2;
  for (auto& start : tables.start) start = std::min<int16_t>(start, static_cast<int16_t>(kTokenSlots - 1));
  std::ostringstream out;
  out << "// Generated from data/meanings by vestrel_meanings; do not edit.\n";
  out << "#include \"deck/meaning_tables.h\"\n\n";
  out << "const std::array<int16_t, kMeaningTexts> MeaningStart = {";
  for (size_t i = 0; i < tables.start.size(); ++i) out << (i % 16 ? " " : "\n    ") << tables.start[i] << ",";
  out << "\n};\n\n";
  out << "const std::array<int16_t, kMeaningTokenCount + 1> MeaningTokens = {";
  for (size_t i = 0; i < tables.tokens.size(); ++i) out << (i % 16 ? " " : "\n    ") << tables.tokens[i] << ",";
  out << "\n};\n";
  std::ofstream file(path);
  file << out.str();
  return static_cast<bool>(file);
}

std::vector<meanings::CardFile> ReadCardFiles(const std::string& folder, const std::string& shown_folder,
                                              meanings::TextEdition edition, std::vector<meanings::Problem>& problems) {
  std::vector<meanings::CardFile> files;
  for (int card = 0; card < meanings::kCards; ++card) {
    const std::string name = std::string("card") + (card < 10 ? "0" : "") + std::to_string(card) + ".txt";
    std::ifstream in(folder + "/" + name);
    if (!in) {
      problems.push_back({shown_folder + name, "missing"});
      continue;
    }
    std::stringstream contents;
    contents << in.rdbuf();
    files.push_back(meanings::ParseCardFile(shown_folder + name, contents.str(), card, problems));
    meanings::CheckTextRules(files.back(), problems, edition);
  }
  meanings::CheckSharedSentences(files, problems);
  return files;
}

bool Report(const std::vector<meanings::Problem>& problems, const char* texts) {
  for (const auto& problem : problems) std::cerr << problem.ToString() << "\n";
  if (!problems.empty()) std::cerr << problems.size() << " problem(s) in the " << texts << ".\n";
  return problems.empty();
}

int CompileEnglish(int argc, char** argv) {
  std::string mode;
  std::string screens;
  for (int i = 4; i < argc; ++i) (std::string(argv[i]).starts_with("--") ? mode : screens) = argv[i];
  std::vector<meanings::Problem> problems;
  const auto files = ReadCardFiles(argv[2], "data/meanings/en/", meanings::TextEdition::kEnglish, problems);
  const meanings::Tables tables = meanings::BuildTables(files);
  meanings::CheckEditionShape(tables, problems);
  std::cout << "English " << meanings::Report(tables, meanings::TextEdition::kEnglish);
  if (!Report(problems, "English meaning texts") && mode != "--lenient" && mode != "--report-only") return 1;
  if (mode == "--report-only") return 0;
  const auto bytes = WriteEditionMeanings(tables.dictionary, tables.start, tables.tokens);
  std::ofstream out(argv[3], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!screens.empty()) {
    std::ifstream in(screens, std::ios::binary);
    if (!in) {
      std::cerr << "vestrel_meanings: cannot read " << screens << "\n";
      return 1;
    }
    out << in.rdbuf();
  }
  if (!out) {
    std::cerr << "vestrel_meanings: cannot write " << argv[3] << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--english") return CompileEnglish(argc, argv);
  if (argc < 4) {
    std::cerr << "usage: vestrel_meanings MEANINGS_FOLDER TABLES.cpp DICTIONARY.stream [--report-only]\n"
                 "       vestrel_meanings --english MEANINGS_FOLDER MEANINGS.obj [--report-only]\n";
    return 2;
  }
  const std::string folder = argv[1];
  const std::string mode = argc > 4 ? argv[4] : "";
  const bool report_only = mode == "--report-only";
  const bool lenient = mode == "--lenient";
  std::vector<meanings::Problem> problems;
  std::vector<meanings::CardFile> files =
      ReadCardFiles(folder, "data/meanings/", meanings::TextEdition::kGerman, problems);
  const meanings::Tables tables = meanings::BuildTables(files);
  meanings::CheckShape(files, tables, problems);
  std::cout << meanings::Report(tables);
  for (const auto& problem : problems) std::cerr << problem.ToString() << "\n";
  if (!problems.empty()) {
    std::cerr << problems.size() << " problem(s) in the meaning texts.\n";
    if (!report_only && !lenient) return 1;
  }
  if (report_only) return 0;
  const auto stream = WriteDictionaryStream(tables.dictionary, static_cast<int>(tables.dictionary.size()));
  std::ofstream dictionary(argv[3], std::ios::binary);
  dictionary.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
  if (!dictionary || !WriteTables(argv[2], tables)) {
    std::cerr << "vestrel_meanings: cannot write the outputs\n";
    return 1;
  }
  return 0;
}
