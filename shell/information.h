// What the program tells about itself instead of running: its version and its usage.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The text that the first argument asks for instead of a run: the version line for
// "--version", a short usage in the edition in use with the settings and the manual page for "--help";
// nothing for any other arguments, which keep their meaning for the run.
std::optional<std::string> InformationRequested(const std::vector<std::string>& arguments);
