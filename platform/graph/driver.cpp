// Driver start-up: the program installs "Svga256" with its own detection routine, registers
// the driver it carries, and InitGraph opens it in the mode that detection returns. Both
// backends present a VGA.
#include <string>

#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"
#include "platform/graph/screen.h"
#include "platform/host/backend.h"

namespace {

constexpr int kUserDriverNumber = 10;

struct DriverTable {
  std::string user_name;
  DetectRoutine detect = nullptr;
  bool registered = false;
};

DriverTable& Drivers() {
  static DriverTable table;
  return table;
}

const char kSvga256Image[] = "Svga256 in-memory driver";

}  // namespace

const void* Svga256Driver() { return kSvga256Image; }

int InstallUserDriver(std::string_view name, DetectRoutine detect) {
  Drivers().user_name = std::string(name);
  Drivers().detect = detect;
  return kUserDriverNumber;
}

int RegisterBGIdriver(const void* driver) {
  if (driver != Svga256Driver()) return -4;  // not a driver this library knows
  Drivers().registered = true;
  return kUserDriverNumber;
}

void DetectGraph(int& driver, int& mode) {
  driver = kAdapterVga;
  mode = kSvga640x480x256;
}

void InitGraph(int& driver, int& mode, std::string_view /*path*/) {
  using platform::graph::State;
  const DriverTable& table = Drivers();
  // Only the registered in-memory driver can be opened: there are no driver files.
  bool can_open = table.registered && table.detect != nullptr && (driver == kDetect || driver == kUserDriverNumber);
  int detected = can_open ? table.detect() : kGraphError;
  if (detected != kSvga640x480x256) {
    driver = kGraphError;
    return;
  }
  driver = kUserDriverNumber;
  mode = detected;
  platform::Screen& screen = platform::TheScreen();
  screen.pixels.fill(0);
  ++screen.generation;
  State() = platform::graph::GraphState{};
  State().open = true;
  platform::ActiveBackend().DisplayOpened();
}

void CloseGraph() {
  if (!platform::graph::State().open) return;
  platform::graph::State().open = false;
  platform::ActiveBackend().DisplayClosed();
}

bool GraphicsOpen() { return platform::graph::State().open; }
