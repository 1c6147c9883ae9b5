// The program's one command-line switch.
#pragma once

#include <string>
#include <vector>

// True when the first argument is exactly "-k" or "-K": no pause for a key after each laid
// card. Any other first argument, or the switch in a later place, leaves the pauses on.
bool StepPausesOff(const std::vector<std::string>& arguments);
