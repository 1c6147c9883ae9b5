/*
 * Tests a folder with stat and access, from existence to kind to permission, and names the first
 * obstacle it meets.
 */
#include "platform/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::string FolderProblem(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    return errno == ENOENT ? "the folder does not exist"
                           : std::string("the folder cannot be reached: ") + std::strerror(errno);
  }
  if (!S_ISDIR(info.st_mode)) return "it is not a folder";
  // Creating a file needs both write and search permission on the folder.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return errno == EROFS ? "the folder is on a read-only file system" : "the folder is read-only";
  }
  return {};
}

}  // namespace platform
