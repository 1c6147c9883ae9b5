// The journal screen (Tagebuch), screen state 4: every kept reading, newest first, to reopen
// on the board, to annotate and to delete. Opened with T on the board; Esc goes back.
#pragma once

void JournalScreen();
