// Folders of the host that the program writes into (printouts, snapshots): whether one can
// take a new file, and in words why not.
#pragma once

#include <string>

namespace platform {

// Why the folder cannot take a new file ("the folder does not exist", "the folder is
// read-only"), empty when it can.
std::string FolderProblem(const std::string& folder);

}  // namespace platform
