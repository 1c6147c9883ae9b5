/*
 * Round-trips records through DataFileImage and ReadDataRecord, pins a few byte offsets and checks
 * which exit code a failed read ends with. Both sides share the layout constants, so a wrong
 * constant could survive the round trip; the literal offsets are there to catch it. The reader is
 * given no path, so each test sets up its own temporary folder before reading.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "deck/data_file.h"
#include "deck/data_file_layout.h"
#include "deck/data_file_writer.h"
#include "platform/dos/termination.h"
#include "tests/test_support.h"

namespace {

using testing_support::TemporaryFolder;
using testing_support::WriteFile;

// Turns a ProgramEnd into its exit code so that failures can be compared as numbers. 0 means the
// action returned normally; any other exception passes through and fails the test.
int ExitCodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ProgramEnd& end) {
    return end.ExitCode();
  }
  return 0;
}

TEST(DataFileLayout, RecordsOfCard77AtTheirBytes) {
  // Offsets are record size times record number, counted from the start of the file: 35526 * (23 +
  // 77) = 3552600.
  EXPECT_EQ(kPictureRecordSize * (kFirstPictureRecord + 77), 3552600U);
  EXPECT_EQ(kPaletteRecordSize * (kFirstCardPaletteRecord + 77), 91392U);
  EXPECT_EQ(kThumbnailRecordSize * (kFirstThumbnailRecord + 77), 728910U);
}

TEST(DataFile, WrittenRecordsReadBack) {
  TemporaryFolder folder;
  DataFileImage image;
  std::array<uint8_t, 768> palette{};
  // The remainder keeps components within the palette's six bits, 0 to 63.
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i % 64);
  image.PutPalette(kFirstCardPaletteRecord + 77, palette);
  std::vector<uint8_t> pixels(185 * 185, 0);
  // Distinct first and last pixels show that the block is neither shifted nor cut short.
  pixels[0] = 201;
  pixels.back() = 202;
  ASSERT_TRUE(image.PutImage(kPictureRecordSize, kFirstPictureRecord + 77, MakeImageBlock(185, 185, pixels)));
  std::vector<uint8_t> strip(640 * 96, 9);
  ASSERT_TRUE(image.PutImage(kStripRecordSize, kClosingStripRecord + 4, MakeImageBlock(640, 96, strip)));
  ASSERT_EQ(image.Bytes().size(), kDataFileSize);
  ASSERT_TRUE(image.WriteTo("vestrel.obj"));

  std::array<uint8_t, 768> read_palette{};
  ReadDataRecord(kPaletteRecordSize, kFirstCardPaletteRecord + 77, {read_palette.data()});
  EXPECT_EQ(read_palette, palette);
  std::vector<uint8_t> record(kPictureRecordSize);
  ReadDataRecord(kPictureRecordSize, kFirstPictureRecord + 77, {record.data()});
  // The header stores width minus one, low byte first, so 185 reads back as 184.
  EXPECT_EQ(record[0] | record[1] << 8, 184);
  EXPECT_EQ(record[4], 201);
  // Pixels follow the four header bytes, which puts the last one at 4 + 34225 - 1 = 34228.
  EXPECT_EQ(record[4 + 185 * 185 - 1], 202);
  std::vector<uint8_t> a(kStripRecordSize), b(kStripRecordSize), c(kStripRecordSize), d(kStripRecordSize),
      e(kStripRecordSize);
  // One call fills the buffers from consecutive records, so e receives the strip written at
  // kClosingStripRecord + 4.
  ReadDataRecord(kStripRecordSize, kClosingStripRecord, {a.data(), b.data(), c.data(), d.data(), e.data()});
  EXPECT_EQ(e[4], 9);
}

TEST(DataFile, Failures) {
  TemporaryFolder folder;
  std::vector<uint8_t> buffer(kStripRecordSize);
  // This must run before WriteFile, while the folder has no data file.
  EXPECT_EQ(ExitCodeOf([&] { ReadDataRecord(kPaletteRecordSize, kTitlePaletteRecord, {buffer.data()}); }),
            kErrorFileNotFound);
  // A file that ends inside strip 73: the title screen's strips read, the closing screen's fail.
  std::vector<uint8_t> short_file(kDataFileSize - 1000, 0);
  WriteFile("vestrel.obj", short_file);
  std::vector<uint8_t> s0(kStripRecordSize), s1(kStripRecordSize), s2(kStripRecordSize), s3(kStripRecordSize),
      s4(kStripRecordSize);
  EXPECT_EQ(
      ExitCodeOf([&] {
        ReadDataRecord(kStripRecordSize, kTitleStripRecord, {s0.data(), s1.data(), s2.data(), s3.data(), s4.data()});
      }),
      0);
  EXPECT_EQ(
      ExitCodeOf([&] {
        ReadDataRecord(kStripRecordSize, kClosingStripRecord, {s0.data(), s1.data(), s2.data(), s3.data(), s4.data()});
      }),
      kErrorReadPastEnd);
  // Positioning past the end is no error by itself; the read that follows is.
  EXPECT_EQ(ExitCodeOf([&] { ReadDataRecord(kStripRecordSize, 200, {s0.data()}); }), kErrorReadPastEnd);
}

}  // namespace
