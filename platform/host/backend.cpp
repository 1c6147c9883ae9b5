#include "platform/host/backend.h"

namespace platform {
namespace {

std::unique_ptr<Backend>& Slot() {
  static std::unique_ptr<Backend> backend;
  return backend;
}

}  // namespace

Backend& ActiveBackend() {
  if (!Slot()) Slot() = MakeDefaultBackend();
  return *Slot();
}

void InstallBackend(std::unique_ptr<Backend> backend) { Slot() = std::move(backend); }

}  // namespace platform
