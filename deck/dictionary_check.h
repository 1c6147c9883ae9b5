// The start-up check that the data file's dictionary fits the program's meaning tables: the
// texts cannot be shown without it, so a data file that cannot serve them stops the program
// before the title screen.
#pragma once

// Ends the program with run-time error 213 and a message naming vestrel.obj when the loaded
// dictionary is missing, unusable, or lacks a word the tables use.
void CheckWordDictionary();
