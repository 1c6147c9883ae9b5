// Whether the printer on the first parallel port can take a printout.
#pragma once

#include <cstdint>

// Ready exactly for the status bytes 90h (not busy, selected) and 10h (selected).
constexpr bool PrinterStatusReady(uint8_t status) { return status == 0x90 || status == 0x10; }
bool PrinterReady();
// An idle screen's pass found no key. When the printer's status cannot change either, nothing
// but a key can change the screen: sleeps until one is waiting. Else returns at once.
void WaitWhileNothingCanChange();
