// The printed form of a reading of the journal, for sending it on from the journal screen: the
// board prints it (board/spread_form.h), and the start-up hands its printer over, since the
// journal screen does not see the board.
#pragma once

#include <functional>
#include <string>

#include "deck/journal_reading.h"

void UseReadingFormPrinter(std::function<void(const TReading&)> print);
// The code page 437 bytes the form of the reading prints; empty before a printer was given.
std::string ReadingFormPrintout(const TReading& reading);
