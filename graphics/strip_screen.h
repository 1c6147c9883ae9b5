// A full-screen picture from the data file: five strips of 640 x 96 drawn top to bottom,
// read one after another through a single strip buffer (the title, board and closing screens).
#pragma once

void DrawStripScreen(int first_strip_record);
