/*
 * Answers the program's key queries from the keyboard buffer, pumping the backend's events before
 * each look so that input just arrived counts.
 */
#include "platform/input/keyboard.h"

#include "platform/host/backend.h"
#include "platform/input/key_buffer.h"

bool KeyPressed() {
  platform::Backend& backend = platform::ActiveBackend();
  backend.PumpEvents();
  if (!platform::KeyBufferEmpty()) return true;
  backend.IdleAfterEmptyPoll();
  return false;
}

uint8_t ReadKey() {
  platform::Backend& backend = platform::ActiveBackend();
  backend.PumpEvents();
  std::optional<uint8_t> code = platform::PopKey();
  // Waking up does not prove a key: a press on no hot area resolves to nothing, so the wait starts
  // again.
  while (!code) {
    backend.WaitForKey();
    backend.PumpEvents();
    code = platform::PopKey();
  }
  return *code;
}

void SleepUntilKeyPressed() {
  platform::Backend& backend = platform::ActiveBackend();
  backend.PumpEvents();
  if (platform::KeyBufferEmpty()) backend.SleepUntilKey();
}

uint8_t UpCase(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 'a' + 'A') : c; }
