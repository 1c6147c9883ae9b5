/*
 * Tests for an empty list before reading its first element.
 */
#include "shell/command_line.h"

bool StepPausesOff(const std::vector<std::string>& arguments) {
  return !arguments.empty() && (arguments[0] == "-k" || arguments[0] == "-K");
}
