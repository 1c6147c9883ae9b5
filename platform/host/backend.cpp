/*
 * Keeps the one backend in a function-local static and builds it on first use from the registered
 * maker, unless one was installed earlier.
 */
#include "platform/host/backend.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

std::unique_ptr<Backend>& Slot() {
  static std::unique_ptr<Backend> backend;
  return backend;
}

BackendMaker& DefaultMaker() {
  static BackendMaker maker = nullptr;
  return maker;
}

}  // namespace

Backend& ActiveBackend() {
  if (!Slot()) {
    // Only a program built without any backend library gets here.
    if (DefaultMaker() == nullptr) {
      std::fputs("VESTREL: no backend was installed\n", stderr);
      std::abort();
    }
    Slot() = DefaultMaker()();
  }
  return *Slot();
}

void SetDefaultBackendMaker(BackendMaker maker) { DefaultMaker() = maker; }

// Destroys a backend held before, so references from earlier ActiveBackend calls dangle.
void InstallBackend(std::unique_ptr<Backend> backend) { Slot() = std::move(backend); }

}  // namespace platform
