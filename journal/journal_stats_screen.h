// The journal's Auswertung (screen state 8), opened with S from the journal screen: the lines
// of JournalStatsLines over every reading of the journal, by the program's clock's today. P
// prints them as text, Esc (or A) goes back to the journal.
#pragma once

void JournalStatsScreen();
