// A spread form printed through a real CUPS queue whose printer leaves a quarter inch at
// every side: CUPS runs its own filters with the printer's PPD, and what reaches the printer
// is still the whole form on one page, the cross whole, no line wrapped, everything inside
// what the printer can print. Once for an A4 and once for a Letter printer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/spread_form.h"
#include "deck/shared_state.h"
#include "graphics/printer_ready.h"
#include "platform/dos/cp437.h"
#include "platform/dos/printer.h"
#include "tests/fixtures/private_cupsd.h"
#include "tests/fixtures/tool_output.h"
#include "tests/test_support.h"

namespace {

using testing_support::ToolOutput;

namespace fs = std::filesystem;

// The lines that carry something, their runs of blanks made single (pdftotext places words
// by their positions and may be a blank off here and there).
std::vector<std::string> InkedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line, '\n');) {
    std::string single;
    for (const char c : line) {
      if (c == '\f' || (c == ' ' && (single.empty() || single.back() == ' '))) continue;
      single += c;
    }
    if (!single.empty() && single.back() == ' ') single.pop_back();
    if (!single.empty()) lines.push_back(single);
  }
  return lines;
}

// The printout the board makes of a laid spread, as bytes for the printer.
std::string SpreadFormPrintout() {
  testing_support::ProgramEnvironment environment("", platform::LocalTime{1997, 3, 5, 3, 10, 30, 0, 0});
  int p = 1;
  for (CardIndex c : {2, 22, 77, 0, 5, 40, 50, 60, 70, 21}) Spread[p++] = c;
  SpreadLaid = true;
  QuestionText = "Was bringt der Sommer?";
  PrintSpreadForm();
  return environment.Printer().written;
}

// A field of pdfinfo's report ("Pages"), without the blanks around it.
std::string InfoField(const std::string& info, const std::string& name) {
  std::istringstream in(info);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(name + ":")) continue;
    const size_t start = line.find_first_not_of(' ', name.size() + 1);
    return start == std::string::npos ? "" : line.substr(start);
  }
  return {};
}

struct Box {
  double x_min = 1e9, y_min = 1e9, x_max = -1e9, y_max = -1e9;
};

// Where the words of a PDF lie, from pdftotext's bounding boxes (points, from the top left).
Box InkedArea(const fs::path& pdf) {
  Box box;
  std::istringstream in(ToolOutput({"pdftotext", "-bbox", pdf.string(), "-"}));
  for (std::string line; std::getline(in, line);) {
    if (line.find("<word ") == std::string::npos) continue;
    auto value = [&](const char* name) {
      const size_t at = line.find(std::string(name) + "=\"");
      return std::stod(line.substr(at + std::string(name).size() + 2));
    };
    box.x_min = std::min(box.x_min, value("xMin"));
    box.y_min = std::min(box.y_min, value("yMin"));
    box.x_max = std::max(box.x_max, value("xMax"));
    box.y_max = std::max(box.y_max, value("yMax"));
  }
  return box;
}

TEST(CupsMargins, TheFormComesOutWholeOnOnePageOfAPrinterWithQuarterInchMargins) {
  SKIP_WITHOUT_TOOLS("pdftotext", "pdfinfo");
  const std::string printout = SpreadFormPrintout();
  std::string expected_text;
  for (size_t from = 0, at; (at = printout.find("\r\n", from)) != std::string::npos; from = at + 2) {
    expected_text += platform::Cp437ToUtf8(printout.substr(from, at - from)) + "\n";
  }
  const std::vector<std::string> expected = InkedLines(expected_text);
  ASSERT_GE(expected.size(), 40U) << "a form with its meanings";

  std::ifstream ppd_file(fs::path(VESTREL_SOURCE_DIR) / "tests/fixtures/quarter_inch_margins.ppd");
  const std::string ppd((std::istreambuf_iterator<char>(ppd_file)), std::istreambuf_iterator<char>());
  auto with_paper = [&](const std::string& paper) {
    std::string text = ppd;
    for (size_t at; (at = text.find("@PAPER@")) != std::string::npos;) text.replace(at, 7, paper);
    return text;
  };
  struct Case {
    std::string queue;
    std::string paper;
    double width_pt, height_pt;
    std::string size;  // as pdfinfo tells it
  };
  const std::vector<Case> cases = {{"margins-a4", "A4", 595, 842, "595 x 842 pts"},
                                   {"margins-letter", "Letter", 612, 792, "612 x 792 pts"}};
  std::vector<testing_support::PrivateCupsd::Queue> queues;
  for (const Case& c : cases) queues.push_back({c.queue, true, false, with_paper(c.paper)});
  testing_support::PrivateCupsd cupsd(queues);
  if (!cupsd.Started()) GTEST_SKIP() << "no private cupsd for the CUPS tests: " << cupsd.Problem();

  testing_support::TemporaryFolder folder;
  for (const Case& c : cases) {
    platform::InstallPrinterTarget(platform::MakePrinterTarget("cups:" + c.queue));
    ASSERT_TRUE(PrinterReady()) << c.queue;
    Lst.Write(printout);
    const std::vector<std::string> jobs = cupsd.WaitForJobs(c.queue, 1);
    ASSERT_EQ(jobs.size(), 1U) << c.queue;
    const fs::path pdf = folder.Path() / (c.queue + ".pdf");
    std::ofstream(pdf, std::ios::binary) << jobs[0];

    const std::string info = ToolOutput({"pdfinfo", pdf.string()});
    EXPECT_EQ(InfoField(info, "Pages"), "1") << c.queue;
    EXPECT_TRUE(InfoField(info, "Page size").starts_with(c.size)) << c.queue << ": " << InfoField(info, "Page size");
    // Line for line what the program printed: no line wrapped, none cut, none doubled.
    EXPECT_EQ(InkedLines(ToolOutput({"pdftotext", "-layout", pdf.string(), "-"})), expected) << c.queue;
    const Box inked = InkedArea(pdf);
    EXPECT_GE(inked.x_min, 18) << c.queue;
    EXPECT_GE(inked.y_min, 18) << c.queue;
    EXPECT_LE(inked.x_max, c.width_pt - 18) << c.queue;
    EXPECT_LE(inked.y_max, c.height_pt - 18) << c.queue;
  }
  platform::InstallPrinterTarget(platform::MakePrinterTarget("none"));
}

}  // namespace
