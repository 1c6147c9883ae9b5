#include "tests/test_support.h"

#include <memory>

#include "platform/dos/keyboard.h"
#include "platform/graph/graph.h"
#include "platform/graph/screen.h"

namespace testing_support {

platform::HeadlessBackend& StartHeadless(const std::string& key_script, bool record) {
  platform::HeadlessBackend::Options options;
  options.key_script = key_script;
  options.record = record;
  auto backend = std::make_unique<platform::HeadlessBackend>(options);
  platform::HeadlessBackend& ref = *backend;
  platform::ClearKeyBuffer();
  platform::InstallBackend(std::move(backend));
  return ref;
}

void OpenTestGraphics() {
  CloseGraph();
  InstallUserDriver("Svga256", [] { return 2; });
  RegisterBGIdriver(Svga256Driver());
  int driver = kDetect;
  int mode = 0;
  InitGraph(driver, mode, "");
}

int PixelAt(int x, int y) { return platform::TheScreen().pixels[static_cast<size_t>(y) * kScreenWidth + x]; }

}  // namespace testing_support
