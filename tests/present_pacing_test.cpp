// The pacing shared by the window and the browser: colours in each display's channel order,
// presents at most once a refresh, and the sleeps after empty polls.
#include "platform/host/present_pacing.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using platform::ChannelOrder;
using platform::PresentPacing;

TEST(PresentPacing, ColoursKeepEachDisplaysChannelOrderAndSpreadSixBitsOverEight) {
  std::array<uint8_t, 768> registers{};
  registers[3] = 63;  // colour 1: full red, half green, no blue
  registers[4] = 32;
  registers[767] = 1;  // colour 255: the least blue there is
  const struct {
    ChannelOrder order;
    uint32_t black, colour1, colour255;
  } cases[] = {
      {ChannelOrder::kRedHigh, 0xFF000000U, 0xFFFF8200U, 0xFF000004U},
      {ChannelOrder::kRedLow, 0xFF000000U, 0xFF0082FFU, 0xFF040000U},
  };
  for (const auto& c : cases) {
    const auto colours = platform::ColourTable(registers, c.order);
    EXPECT_EQ(colours[0], c.black);
    EXPECT_EQ(colours[1], c.colour1);
    EXPECT_EQ(colours[255], c.colour255);
  }
}

TEST(PresentPacing, APresentIsDueARefreshAfterTheLastRoundedUpToWholeMilliseconds) {
  PresentPacing pacing(16.5);
  pacing.Presented(7, 1000.0);
  EXPECT_FALSE(pacing.Pending(7));
  EXPECT_TRUE(pacing.Pending(8));
  EXPECT_EQ(pacing.MsUntilDue(1000.0), 17);
  EXPECT_EQ(pacing.MsUntilDue(1005.0), 12);
  EXPECT_FALSE(pacing.Due(8, 1016.0));
  EXPECT_TRUE(pacing.Due(8, 1016.5));
  EXPECT_FALSE(pacing.Due(7, 1100.0));  // nothing new to show
  pacing.Forget(7);
  EXPECT_TRUE(pacing.Due(7, 1100.0));
}

TEST(PresentPacing, SleepsAfterEmptyPollsARefreshThenLongerUntilWokenAndUntilAChangeIsDue) {
  PresentPacing pacing(16.0);
  std::vector<int> waits;
  for (int i = 0; i < PresentPacing::kPollsBeforeLongWaits + 2; ++i)
    waits.push_back(pacing.WaitAfterEmptyPoll(false, 0));
  EXPECT_EQ(waits.front(), 16);
  EXPECT_EQ(waits[PresentPacing::kPollsBeforeLongWaits - 1], 16);
  EXPECT_EQ(waits[PresentPacing::kPollsBeforeLongWaits], PresentPacing::kLongWaitMs);
  EXPECT_EQ(waits.back(), PresentPacing::kLongWaitMs);
  pacing.Woken();
  EXPECT_EQ(pacing.WaitAfterEmptyPoll(false, 0), 16);

  // A changed screen: the sleep ends when its present is due, never shorter than 1 ms.
  pacing.Presented(1, 100.0);
  EXPECT_EQ(pacing.WaitAfterEmptyPoll(true, 110.0), 6);
  EXPECT_EQ(pacing.WaitAfterEmptyPoll(true, 200.0), 1);
}

}  // namespace
