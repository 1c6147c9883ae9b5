// Faults the fuzzers of tests/fuzz found, kept as tests of the whole program.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "deck/data_file_layout.h"
#include "shell/program.h"
#include "tests/test_support.h"

namespace {

std::vector<uint8_t> ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites the header of record `record` (of record_size bytes) with width x height.
void SetBlockHeader(std::vector<uint8_t>& file, uint32_t record_size, int record, int width, int height) {
  const size_t at = static_cast<size_t>(record) * record_size;
  file[at] = static_cast<uint8_t>((width - 1) & 0xFF);
  file[at + 1] = static_cast<uint8_t>((width - 1) >> 8);
  file[at + 2] = static_cast<uint8_t>((height - 1) & 0xFF);
  file[at + 3] = static_cast<uint8_t>((height - 1) >> 8);
}

TEST(FuzzRegressions, ImageHeadersClaimingMoreThanTheirRecordsHoldDrawOnlyTheRecord) {
  // Given a data file whose title, board and closing strips and every thumbnail claim to be
  // taller than their records (the pixels past a record were read from outside its buffer)
  testing_support::ProgramEnvironment env("M \"Gelingt es?\" Enter Space Esc J");
  std::vector<uint8_t> file = ReadAll(kDataFileName);
  for (int strip = kStripRegion.first; strip <= kStripRegion.last; ++strip) {
    SetBlockHeader(file, kStripRecordSize, strip, kStripWidth, 480);
  }
  for (int card = 0; card < 78; ++card) {
    SetBlockHeader(file, kThumbnailRecordSize, kFirstThumbnailRecord + card, kThumbnailWidth, 400);
  }
  testing_support::WriteFile(kDataFileName, file);
  // When a whole reading runs on it, then it ends normally (and the sanitizer build sees no
  // read outside a buffer).
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunVestrel({"-k"}), 0);
  testing::internal::GetCapturedStdout();
}

}  // namespace
