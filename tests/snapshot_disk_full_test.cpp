// Snapshots on a disk that fills up: each file is there whole or not at all, and the first
// that cannot be written ends the program with exit code 1 and says why. The disk is a tiny
// tmpfs of the test's own, which only root may mount.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/headless/png.h"
#include "platform/dos/termination.h"
#include "platform/graph/screen.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

// A tmpfs of that many bytes at path, for the test's lifetime.
class TinyDisk {
 public:
  TinyDisk(const fs::path& path, size_t bytes) : path_(path) {
    fs::create_directory(path_);
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) problem_ = std::strerror(errno);
  }
  ~TinyDisk() {
    if (problem_.empty()) ::umount2(path_.c_str(), MNT_DETACH);
  }
  TinyDisk(const TinyDisk&) = delete;
  TinyDisk& operator=(const TinyDisk&) = delete;
  const std::string& Problem() const { return problem_; }

 private:
  fs::path path_;
  std::string problem_;
};

// A PNG is whole when it ends with its IEND chunk.
bool WholePng(const fs::path& path) {
  const std::string png = testing_support::ReadText(path);
  return png.starts_with("\x89PNG") && png.ends_with(std::string("IEND\xAE\x42\x60\x82", 8));
}

TEST(SnapshotDiskFull, TheSnapshotThatDoesNotFitEndsTheProgramAndNoneIsCut) {
  testing_support::TemporaryFolder folder;
  const fs::path disk = folder.Path() / "disk";
  // Noise does not compress: each snapshot takes about 300 kB, so the second does not fit.
  const TinyDisk tiny(disk, 400 * 1024);
  if (!tiny.Problem().empty()) GTEST_SKIP() << "no tmpfs of the test's own can be mounted: " << tiny.Problem();
  std::mt19937 noise(7);
  for (uint8_t& pixel : platform::TheScreen().pixels) pixel = static_cast<uint8_t>(noise());
  platform::HeadlessBackend::Options options;
  options.key_script = "a b c";
  options.snapshot_folder = disk.string();
  platform::HeadlessBackend backend(std::move(options));
  int code = -1;
  std::string message;
  try {
    for (int key = 0; key < 3; ++key) backend.WaitForKey();
    backend.Shutdown();
  } catch (const ProgramEnd& end) {
    code = end.ExitCode();
    message = end.Message();
  }
  EXPECT_EQ(code, 1);
  EXPECT_EQ(message, "VESTREL_SNAPSHOTS: snapshot-0002.png could not be written in \"" + disk.string() +
                         "\": No space left on device");
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(disk)) files.push_back(entry.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"snapshot-0001.png"});
  EXPECT_TRUE(WholePng(disk / "snapshot-0001.png"));
  EXPECT_NO_THROW(backend.Shutdown()) << "the end after the failure writes nothing more";
  platform::TheScreen().pixels.fill(0);
}

}  // namespace
