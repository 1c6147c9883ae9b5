// The keyboard as DOS programs see it: a buffer of character codes, extended keys as a zero
// followed by their scan code.
#pragma once

#include <cstdint>

// True when a key is waiting; never blocks. Finding none yields the processor briefly.
bool KeyPressed();
// Blocks until a key is waiting and returns its code.
uint8_t ReadKey();
// Sleeps until a key may be waiting, without reading it, where the host can wait for one;
// else returns at once. For idle loops that nothing but a key can change.
void SleepUntilKeyPressed();
// a..z to A..Z; every other code unchanged.
uint8_t UpCase(uint8_t c);

// Scan codes of the extended keys the program uses.
constexpr uint8_t kScanHome = 71;
constexpr uint8_t kScanUp = 72;
constexpr uint8_t kScanPgUp = 73;
constexpr uint8_t kScanLeft = 75;
constexpr uint8_t kScanRight = 77;
constexpr uint8_t kScanEnd = 79;
constexpr uint8_t kScanDown = 80;
constexpr uint8_t kScanPgDn = 81;
constexpr uint8_t kScanIns = 82;
constexpr uint8_t kScanDel = 83;
constexpr uint8_t kScanF1 = 59;  // F1..F10 are 59..68

constexpr uint8_t kKeyBackspace = 8;
constexpr uint8_t kKeyTab = 9;
constexpr uint8_t kKeyEnter = 13;
constexpr uint8_t kKeyEsc = 27;
