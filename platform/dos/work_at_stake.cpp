/*
 * Keeps one flag and passes its changes to the active backend.
 */
#include "platform/dos/work_at_stake.h"

#include "platform/host/backend.h"

namespace platform {
namespace {

bool at_stake_now = false;

}  // namespace

void SetWorkAtStake(bool at_stake) {
  // Repeating the current value, or an initial false, stops here.
  if (at_stake == at_stake_now) return;
  at_stake_now = at_stake;
  ActiveBackend().WorkAtStake(at_stake);
}

bool WorkAtStake() { return at_stake_now; }

}  // namespace platform
