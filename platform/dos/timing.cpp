/*
 * Hands delays, tones and clock reads to the active backend, and keeps one random generator for
 * the whole program. Its state starts from a constant, so draws repeat from run to run until
 * Randomize mixes in the clock. A source that is set takes over Random and leaves that state
 * untouched.
 */
#include "platform/dos/timing.h"

#include "platform/host/backend.h"

namespace {

struct Generator {
  uint64_t state = 0x853C49E6748FEA9BULL;
  uint64_t seedings = 0;
  platform::RandomSource source = nullptr;

  uint32_t Next() {
    // PCG-XSH-RR: small, fast and statistically sound.
    const uint64_t old = state;
    state = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rot = static_cast<uint32_t>(old >> 59U);
    // The mask turns a left shift of 32, undefined when rot is 0, into 0.
    return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
  }
};

Generator& TheGenerator() {
  static Generator generator;
  return generator;
}

}  // namespace

void Delay(unsigned ms) { platform::ActiveBackend().Delay(ms); }

void Sound(unsigned hz) { platform::ActiveBackend().Tone(hz); }

void NoSound() { platform::ActiveBackend().Tone(0); }

void GetDate(uint16_t& year, uint16_t& month, uint16_t& day, uint16_t& day_of_week) {
  const platform::LocalTime now = platform::ActiveBackend().Now();
  year = static_cast<uint16_t>(now.year);
  month = static_cast<uint16_t>(now.month);
  day = static_cast<uint16_t>(now.day);
  day_of_week = static_cast<uint16_t>(now.day_of_week);
}

void GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& hundredths) {
  const platform::LocalTime now = platform::ActiveBackend().Now();
  hour = static_cast<uint16_t>(now.hour);
  minute = static_cast<uint16_t>(now.minute);
  second = static_cast<uint16_t>(now.second);
  hundredths = static_cast<uint16_t>(now.hundredths);
}

void Randomize() {
  const platform::LocalTime now = platform::ActiveBackend().Now();
  Generator& g = TheGenerator();
  // Hundredths since midnight: 01:00:00.05 gives 360005.
  const uint64_t time_of_day =
      ((static_cast<uint64_t>(now.hour) * 60 + now.minute) * 60 + now.second) * 100 + now.hundredths;
  ++g.seedings;
  g.state = time_of_day * 0x9E3779B97F4A7C15ULL ^ (g.seedings * 0xD1B54A32D192ED03ULL);
  // Next draws from the state before its step, so this discarded draw keeps the raw seed from
  // being the first result.
  g.Next();
}

int Random(int range) {
  if (range <= 0) return 0;
  Generator& g = TheGenerator();
  if (g.source != nullptr) return g.source(range);
  // Scales the 32-bit draw without division: 0x80000000 with range 6 gives 3, and the result stays
  // below range.
  return static_cast<int>((static_cast<uint64_t>(g.Next()) * static_cast<uint64_t>(range)) >> 32);
}

namespace platform {
void SetRandomSource(RandomSource source) { TheGenerator().source = source; }
}  // namespace platform
