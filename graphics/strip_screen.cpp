/*
 * Paints a full screen from strips, taken from the English edition's block in memory if there is
 * one, or else record by record from the data file.
 */
#include "graphics/strip_screen.h"

#include <span>
#include <vector>

#include "deck/data_file.h"
#include "deck/data_file_layout.h"
#include "deck/edition_meanings.h"
#include "platform/graph/graph.h"

void DrawStripScreen(int first_strip_record) {
  // The English edition's title and closing screens come from its own file.
  if (const std::vector<uint8_t> strips = EditionScreenStrips(first_strip_record); !strips.empty()) {
    const std::span<const uint8_t> all(strips);
    for (int k = 0; k < kStripsPerScreen; ++k) {
      // Strip k starts at byte k * kStripRecordSize and at row 96 * k, so the last begins at row
      // 384.
      PutImage(0, kStripHeight * k, all.subspan(static_cast<size_t>(k) * kStripRecordSize, kStripRecordSize), kCopyPut);
    }
    return;
  }
  std::vector<uint8_t> strip(kStripRecordSize);
  DataFile file(kStripRecordSize);
  file.Seek(first_strip_record);
  for (int k = 0; k < kStripsPerScreen; ++k) {
    file.Read(strip.data());
    PutImage(0, kStripHeight * k, strip, kCopyPut);
  }
  file.Close();
}
