// The Ja/Nein question of the modal panels: a warning, the question, "Nein/Ja" and the keys
// that answer, on a raised panel in the calling screen's colours. The quit dialog asks it, and
// the journal before it deletes a reading.
#pragma once

#include <string>

// Shows the panel with question (code page 437) on its second line, waits for J (true) or N,
// Enter, Esc (false) and puts the screen under it back. The pointer answers on "Nein" and "Ja"
// and on the lines that name the keys; the actions are the two answers.
bool AskJaNein(const std::string& question, int outer_colour, int edge_colour, int face_colour, int text_colour);
