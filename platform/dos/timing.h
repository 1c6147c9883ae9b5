// Waiting, the speaker, the calendar and random numbers as DOS programs use them.
#pragma once

#include <cstdint>

void Delay(unsigned ms);
void Sound(unsigned hz);
void NoSound();
void GetDate(uint16_t& year, uint16_t& month, uint16_t& day, uint16_t& day_of_week);
void GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& hundredths);
// Seeds from the time of day (hundredths) and the number of earlier seedings, so two
// seedings within one clock tick still differ.
void Randomize();
// Uniform in 0 .. range-1; 0 when range is 0.
int Random(int range);

namespace platform {
// Tests replace the generator with a script of their own; an empty function restores it.
using RandomSource = int (*)(int range);
void SetRandomSource(RandomSource source);
// The next seeding counts as the first, as at the program's start: a test's run of the
// program draws as a run of its own would.
void ForgetRandomSeedings();
}  // namespace platform
