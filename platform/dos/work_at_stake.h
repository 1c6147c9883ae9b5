// Whether leaving the program now would lose the user's work: a spread laid, a question being
// typed. The program says so as it happens; the backend lets its host ask before leaving.
#pragma once

namespace platform {

void SetWorkAtStake(bool at_stake);
bool WorkAtStake();

}  // namespace platform
