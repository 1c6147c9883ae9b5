// The program's body: start-up, the main loop over the three screens, shutdown.
#pragma once

#include <string>
#include <vector>

// Runs VESTREL with the command-line arguments after the program name. Returns the exit code
// of a normal end (0); a failure ends it with a ProgramEnd exception that the entry point
// turns into the message and exit code.
int RunVestrel(const std::vector<std::string>& arguments);
