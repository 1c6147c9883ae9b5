/*
 * Checks palette fades and the opening of the display by the register writes a headless backend
 * records. FadePalette makes one write for each step and one more with the final palette, so n
 * steps give n + 1 entries, each with its time on the virtual clock. Components lie three to an
 * entry, at 3 * entry + component.
 */
#include <gtest/gtest.h>

#include <vector>

#include "graphics/display.h"
#include "platform/dos/termination.h"
#include "platform/graph/graph.h"
#include "tests/test_support.h"

namespace {

// Follows one component through the recorded writes, oldest first.
std::vector<int> ShownValues(const platform::HeadlessBackend& backend, size_t component) {
  std::vector<int> values;
  for (const auto& write : backend.RegisterWrites()) values.push_back(write.registers[component]);
  return values;
}

// Each step shows value * step / steps with the fraction dropped: step 1 is 63 / 20 = 3 and step 7
// is 441 / 20 = 22.
TEST(FadePalette, StepsOfAComponentOf63AndTheirTiming) {
  auto& backend = testing_support::StartHeadless();
  TPalette palette{};
  palette[5] = 63;
  palette[6] = 0;
  FadePalette(false, palette, 20, 10);
  const std::vector<int> in = {3, 6, 9, 12, 15, 18, 22, 25, 28, 31, 34, 37, 40, 44, 47, 50, 53, 56, 59, 63, 63};
  EXPECT_EQ(ShownValues(backend, 5), in);
  EXPECT_EQ(ShownValues(backend, 6), std::vector<int>(21, 0));  // a zero stays zero
  // 20 writes each followed by 10 ms, then the exact palette at once.
  ASSERT_EQ(backend.RegisterWrites().size(), 21U);
  EXPECT_EQ(backend.RegisterWrites()[0].at_ms, 0U);
  EXPECT_EQ(backend.RegisterWrites()[19].at_ms, 190U);
  EXPECT_EQ(backend.RegisterWrites()[20].at_ms, 200U);
  EXPECT_EQ(backend.VirtualMs(), 200U);
}

// The fade out counts down, starting at 63 * 19 / 20 = 59 and reaching 0 at step 20. Index 767 is
// the last component, and the caller's palette must survive for a later fade in.
TEST(FadePalette, FadeOutEndsBlackAndLeavesThePaletteUntouched) {
  auto& backend = testing_support::StartHeadless();
  TPalette palette{};
  palette[0] = 63;
  palette[767] = 17;
  const TPalette before = palette;
  FadePalette(true, palette, 20, 10);
  const std::vector<int> out = {59, 56, 53, 50, 47, 44, 40, 37, 34, 31, 28, 25, 22, 18, 15, 12, 9, 6, 3, 0, 0};
  EXPECT_EQ(ShownValues(backend, 0), out);
  EXPECT_EQ(ShownValues(backend, 767).back(), 0);
  EXPECT_EQ(palette, before);
}

// Four steps of a component of 40 give 10, 20, 30 and 40, then the final palette repeats 40.
TEST(FadePalette, WithoutDelayNoTimePasses) {
  auto& backend = testing_support::StartHeadless();
  TPalette palette{};
  palette[1] = 40;
  FadePalette(false, palette, 4, 0);
  EXPECT_EQ(backend.VirtualMs(), 0U);
  EXPECT_EQ(ShownValues(backend, 1), (std::vector<int>{10, 20, 30, 40, 40}));
}

// The limit lies between 65, which passes a full fade in, and 66, which ends the program in a fade
// out.
TEST(FadePalette, AComponentAbove65IsRunTimeError215) {
  testing_support::StartHeadless();
  TPalette palette{};
  palette[2] = 65;
  FadePalette(false, palette, 20, 0);  // still fits
  palette[2] = 66;
  try {
    FadePalette(true, palette, 20, 0);
    FAIL();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ExitCode(), kErrorArithmeticOverflow);
  }
}

TEST(OpenDisplay, StartsThe640x480DriverWithTheStartPalette) {
  auto& backend = testing_support::StartHeadless();
  // Graphics are closed first, so finding them open afterwards is the work of OpenDisplay.
  CloseGraph();
  OpenDisplay(2);
  EXPECT_TRUE(GraphicsOpen());
  ASSERT_FALSE(backend.RegisterWrites().empty());
  // The last write has to equal the whole start palette; the single entries below then pin a few
  // of its values.
  EXPECT_EQ(backend.RegisterWrites().back().registers, StartPalette);
  EXPECT_EQ(StartPalette[3 * 6], 32);       // entry 6 grey
  EXPECT_EQ(StartPalette[3 * 22 + 1], 21);  // entry 22 brown
  EXPECT_EQ(StartPalette[3 * 255], 30);
  EXPECT_EQ(DetectDisplay(), 2);
}

}  // namespace
