// Whether the program waits for typed text (the line editor is open): a backend with an
// on-screen keyboard opens it meanwhile.
#pragma once

void BeginTextEntry();
void EndTextEntry();
