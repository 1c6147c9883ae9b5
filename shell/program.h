// The program's body: start-up, the main loop over the three screens, shutdown.
#pragma once

#include <string>
#include <vector>

// Runs VESTREL with the command-line arguments after the program name. Returns the exit code
// of a normal end (0); a failure ends it with a ProgramEnd exception that the entry point
// turns into the message and exit code.
int RunVestrel(const std::vector<std::string>& arguments);

class ProgramEnd;

// Runs VESTREL on the installed backend and printer to its very end, as the entry point does:
// after a normal end the printout still open is completed and the window closes; a failure
// (a run-time error, memory running out) ends it through ReportProgramEnd. Returns the exit
// code.
int RunVestrelToTheEnd(const std::vector<std::string>& arguments);
// The end of a failed run: the window closes first, then the message goes to standard error.
// Returns the exit code the end carries.
int ReportProgramEnd(const ProgramEnd& end);
