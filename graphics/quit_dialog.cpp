/*
 * Puts the quit question and only ever raises QuitRequested; a no leaves the flag as it was.
 */
#include "graphics/quit_dialog.h"

#include "deck/shared_state.h"
#include "graphics/ja_nein_dialog.h"
#include "texts/catalogue.h"

void QuitDialog(int outer_colour, int edge_colour, int face_colour, int text_colour) {
  if (AskJaNein(Words(TextKey::kQuitQuestion), outer_colour, edge_colour, face_colour, text_colour)) {
    QuitRequested = true;
  }
}
