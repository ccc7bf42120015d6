#include "CoreFixture.h"
#include "PagePass.h"

#include <gtest/gtest.h>

using namespace halverd;

namespace {

// The profile offset as both steps pages and the pass accept it, against an
// interval of 60 minutes; a refused offset leaves the stored one alone.
struct OffsetCase {
    const char* name;
    const char* interval;
    const char* shown;
    const char* stored;  // PFL_INTVL_Offset afterwards; "7" is the one before
    bool accepted;
};

class ProfileOffset : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(ProfileOffset, WholeMinutesBelowTheInterval)
{
    const auto& c = GetParam();
    WizState state;
    state.PROFILERDEFS.set("PFL_INTVL_Time", c.interval);
    state.PROFILERDEFS.set("PFL_INTVL_Offset", "7");
    EXPECT_EQ(pagepass::storeProfileOffset(state, c.shown), c.accepted);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_INTVL_Offset"), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileOffset,
    ::testing::Values(OffsetCase{"Zero", "60", "0", "0", true},
                      OffsetCase{"JustBelowInterval", "60", "59", "59", true},
                      OffsetCase{"EqualToInterval", "60", "60", "7", false},
                      OffsetCase{"Negative", "60", "-1", "7", false},
                      OffsetCase{"DecimalCutTowardZero", "60", "59.9", "59", true},
                      OffsetCase{"NoNumber", "60", "ten", "7", false},
                      OffsetCase{"Blank", "60", "", "7", false},
                      OffsetCase{"IntervalNoNumber", "x", "5", "7", false}),
    halverd::testing::CaseName{});

} // namespace
