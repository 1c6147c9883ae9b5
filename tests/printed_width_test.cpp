// Paper is 80 columns wide: the targets that set pages (the PDF of pdf: and of the CUPS job)
// carry a longer line on in the next one, the way a line printer does, and never set a
// column beyond the 80th.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/printer.h"
#include "platform/host/printer_target.h"
#include "tests/fixtures/tool_output.h"
#include "tests/test_support.h"

namespace {

// "0123456789" repeated to the length, so a column's character tells where it stood.
std::string CountedLine(size_t length) {
  std::string line;
  for (size_t i = 0; i < length; ++i) line += static_cast<char>('0' + i % 10);
  return line;
}

TEST(PrintedWidth, NoLineOfAPdfIsWiderThan80ColumnsAndALongerOneGoesOn) {
  SKIP_WITHOUT_TOOLS("pdftotext");
  testing_support::StartHeadless();
  testing_support::TemporaryFolder folder;
  platform::InstallPrinterTarget(platform::MakePrinterTarget("pdf:" + folder.Path().string()));
  const std::vector<size_t> lengths = {80, 81, 88, 100, 170};
  for (size_t length : lengths) Lst.WriteLn(CountedLine(length));
  Lst.Write('\x0C');
  Lst.WriteLn();
  platform::InstallPrinterTarget(platform::MakePrinterTarget("none"));

  std::vector<std::filesystem::path> pdfs;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) pdfs.push_back(entry.path());
  ASSERT_EQ(pdfs.size(), 1U);
  std::istringstream text(testing_support::ToolOutput({"pdftotext", "-layout", pdfs[0].string(), "-"}));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) {
    if (line.find_first_not_of(" \f") != std::string::npos) lines.push_back(line);
  }
  // Each printed line as the paper shows it: 80 columns, then the rest from the first column.
  std::vector<std::string> expected;
  for (size_t length : lengths) {
    const std::string line = CountedLine(length);
    for (size_t at = 0; at < length; at += 80) expected.push_back(line.substr(at, 80));
  }
  EXPECT_EQ(lines, expected);
}

}  // namespace
