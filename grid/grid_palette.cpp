/*
 * Loads one palette record into the shared CurrentPalette and then overrides a single byte, which
 * an earlier override would lose.
 */
#include "grid/grid_palette.h"

#include "deck/data_file.h"
#include "deck/data_file_layout.h"
#include "graphics/display.h"

namespace {

// Three bytes per entry, green second: 3 * 2 + 1 = 7.
constexpr size_t kGreenOfEntry2 = 7;
constexpr uint8_t kEntry2Green = 30;

}  // namespace

void ReadGridPalette(int record) {
  ReadDataRecord(kPaletteRecordSize, record, {CurrentPalette.data()});
  CurrentPalette[kGreenOfEntry2] = kEntry2Green;
}
