/*
 * Seeks once, then reads consecutive records and draws each one kStripHeight lower, so the strips
 * must lie in the file in top-to-bottom order.
 */
#include "graphics/strip_screen.h"

#include <vector>

#include "deck/data_file.h"
#include "deck/data_file_layout.h"
#include "platform/graph/graph.h"

void DrawStripScreen(int first_strip_record) {
  std::vector<uint8_t> strip(kStripRecordSize);
  DataFile file(kStripRecordSize);
  file.Seek(first_strip_record);
  for (int k = 0; k < kStripsPerScreen; ++k) {
    file.Read(strip.data());
    PutImage(0, kStripHeight * k, strip, kCopyPut);
  }
  file.Close();
}
