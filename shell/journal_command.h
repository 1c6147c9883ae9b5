// The journal's command on the command line: `vestrel --tagebuch-einlesen FILE` merges the
// readings of FILE into the journal and ends without opening the window.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The exit code when the arguments are the journal's command (0 merged; 1 the merge failed,
// or FILE is missing, cannot be read or is no journal, each said on standard error; 2 no
// file named); nothing for any other command line, which keeps its meaning.
std::optional<int> RunJournalCommand(const std::vector<std::string>& arguments);

// The browser page's "Tagebuch einlesen": merges the file at path (in the program's file
// system) and returns how many readings were new, -2 when the file is no journal, or -1 when
// the merge failed otherwise.
extern "C" int vestrel_journal_import(const char* path);
