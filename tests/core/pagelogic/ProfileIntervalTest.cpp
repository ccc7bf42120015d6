/*
 * Runs the offset check and the profiles-per-day check from tables of cases. Each case starts from
 * a new WizState, passes the typed text to the check, then compares the result, the recorded box
 * and the stored entry. A refusal must show its one box and leave the store as it was, and an
 * accepted entry must show none.
 */
#include "pagelogic/ProfileInterval.h"
#include "core/CoreFixture.h"
#include "core/pagelogic/RecordingBoxes.h"

#include <gtest/gtest.h>

using namespace halverd;

namespace {

// The profile offset as both steps pages accept it, against an interval of
// 60 minutes; a refused offset leaves the stored one alone.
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
    // The check gets no interval argument; it reads this entry, so it must be set before the call.
    state.PROFILERDEFS.set("PFL_INTVL_Time", c.interval);
    // No accepted case stores 7, so finding it afterwards proves that nothing was written.
    state.PROFILERDEFS.set("PFL_INTVL_Offset", "7");
    halverd::testing::RecordingBoxes boxes;
    EXPECT_EQ(profileinterval::checkprofoffset(state, c.shown, boxes),
              c.accepted ? pagelogic::Check::Passed : pagelogic::Check::Failed);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_INTVL_Offset"), c.stored);
    // The refusal quotes the stored interval as raw text, so an interval of "x" gives "interval
    // time of x mins".
    if (c.accepted)
        EXPECT_TRUE(boxes.shown.empty());
    else
        EXPECT_EQ(boxes.shown, std::vector<std::string>{"Invalid Profile Offset Interval: Please Enter an offset that "
                                                        "will be less than interval time of "
                                                        + std::string(c.interval) + " mins"});
}

// The limit is strict: 59 passes against 60, and 60 itself does not. A decimal is cut, not
// rounded, so 59.9 is stored as 59 and does not become a refused 60.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileOffset,
                         ::testing::Values(OffsetCase{"Zero", "60", "0", "0", true},
                                           OffsetCase{"JustBelowInterval", "60", "59", "59", true},
                                           OffsetCase{"EqualToInterval", "60", "60", "7", false},
                                           OffsetCase{"Negative", "60", "-1", "7", false},
                                           OffsetCase{"DecimalCutTowardZero", "60", "59.9", "59", true},
                                           OffsetCase{"NoNumber", "60", "ten", "7", false},
                                           OffsetCase{"Blank", "60", "", "7", false},
                                           OffsetCase{"IntervalNoNumber", "x", "5", "7", false}),
                         halverd::testing::CaseName{});

// Profiles per day: the two pages word a number out of range differently,
// and store the interval only for an accepted number.
struct ProfilesCase {
    const char* name;
    const char* shown;
    profileinterval::RangeBox range;
    const char* box;       // "" when accepted
    const char* interval;  // PFL_INTVL_Time afterwards; "1440" is the one before
};

class ProfilesPerDay : public ::testing::TestWithParam<ProfilesCase> {};

TEST_P(ProfilesPerDay, AcceptedOrTheBoxOfThePage)
{
    const auto& c = GetParam();
    WizState state;
    halverd::testing::RecordingBoxes boxes;
    const auto result = profileinterval::checknumprofs(state, c.shown, c.range, boxes);
    // The first character decides: an empty box text means the case is accepted. The pointer must
    // therefore never be null.
    EXPECT_EQ(result, *c.box ? pagelogic::Check::Failed : pagelogic::Check::Passed);
    EXPECT_EQ(boxes.shown, *c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    // Nothing sets the interval beforehand in this test; refused cases rely on 1440 being the
    // value of a new WizState.
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_INTVL_Time"), c.interval);
}

using profileinterval::RangeBox;
constexpr const char* kNoNumber = "Invalid Entry: Please Enter a Number Between 1 and 24 for Profiles per day";

// The interval is 1440 divided by the number: 1440 / 7 = 205.7 is stored as 206, and 7.9 is first
// cut to 7, so it gives 206 too. 48 is above 24 but divides 1440 evenly into 30 minutes and
// passes, while 25 leaves a remainder and is refused. Zero and negative numbers get the no-number
// box whichever range box is asked for by the page, here OwnBox.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfilesPerDay,
    ::testing::Values(ProfilesCase{"SevenGive206", "7", RangeBox::OwnBox, "", "206"},
                      ProfilesCase{"DivisorOf1440", "48", RangeBox::SameAsNoNumber, "", "30"},
                      ProfilesCase{"DecimalCut", "7.9", RangeBox::OwnBox, "", "206"},
                      ProfilesCase{"TwentyFiveOwnBox", "25", RangeBox::OwnBox,
                                   "Invalid Number of Profiles: Please Enter a Number Between 1 and 24", "1440"},
                      ProfilesCase{"TwentyFiveSameBox", "25", RangeBox::SameAsNoNumber, kNoNumber, "1440"},
                      ProfilesCase{"ZeroIsNoNumber", "0", RangeBox::OwnBox, kNoNumber, "1440"},
                      ProfilesCase{"NegativeIsNoNumber", "-48", RangeBox::OwnBox, kNoNumber, "1440"},
                      ProfilesCase{"Text", "x", RangeBox::OwnBox, kNoNumber, "1440"}),
    halverd::testing::CaseName{});

}  // namespace
