/*
 * Remembers whether text entry is open and tells the backend only when that changes; calls do not
 * nest.
 */
#include "platform/input/text_entry.h"

#include "platform/host/backend.h"

namespace {

bool& Active() {
  static bool active = false;
  return active;
}

void Set(bool active) {
  if (Active() == active) return;
  Active() = active;
  platform::ActiveBackend().TextEntryChanged(active);
}

}  // namespace

void BeginTextEntry() { Set(true); }

void EndTextEntry() { Set(false); }
