// Registers the headless backend with no keys as the one ActiveBackend makes when none was
// installed: unit tests and tools run the services on its virtual clock without installing
// one. Compiled into every program linked with the headless backend (CMakeLists.txt).
#include <memory>

#include "platform/backend/headless/headless_backend.h"
#include "platform/host/backend.h"

namespace {

std::unique_ptr<platform::Backend> MakeDefaultBackend() {
  return std::make_unique<platform::HeadlessBackend>(platform::HeadlessBackend::Options{});
}

struct DefaultRegistration {
  DefaultRegistration() { platform::SetDefaultBackendMaker(&MakeDefaultBackend); }
} default_registration;

}  // namespace
