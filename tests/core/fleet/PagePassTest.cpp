#include "fleet/PassBoxes.h"
#include "pagelogic/Duration.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

using namespace halverd;

namespace {

// How the pass answers a page's boxes: an error refuses the station with the
// page's title and message, questions are answered as an unchanged "Next >"
// is and reported, a choice is closed, and a press that ends without an error
// names the question that ended it.
TEST(PassBoxes, ErrorRefusesWithThePagesBox)
{
    pagepass::PassBoxes boxes("Profiling Movement Setup", {});
    try {
        boxes.error("Invalid Entry", "Entered Value for Max Depth\nis not a valid Number");
        FAIL() << "no refusal";
    } catch (const WizardError& e) {
        EXPECT_STREQ(e.what(), "The page \"Profiling Movement Setup\" refuses the stored values: Invalid Entry: "
                               "Entered Value for Max Depth is not a valid Number");
    }
}

TEST(PassBoxes, QuestionsAreAnsweredAndReported)
{
    std::vector<pagepass::Notice> notices;
    pagepass::PassBoxes boxes("Sampling Times", [&](const pagepass::Notice& n) { notices.push_back(n); });
    EXPECT_TRUE(boxes.askOkCancel(duration::conflictTitle(), "too long"));
    EXPECT_TRUE(boxes.askYesNo("Unusual Value", "kept?"));
    boxes.warning("Note", "as stored");
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].page, "Sampling Times");
    EXPECT_TRUE(notices[0].durationConflict);
    EXPECT_EQ(notices[1].title, "Unusual Value");
    EXPECT_FALSE(notices[1].durationConflict);
    EXPECT_EQ(notices[2].message, "as stored");
}

TEST(PassBoxes, ChoiceIsClosedAndEndsThePressWithItsQuestion)
{
    pagepass::PassBoxes boxes("Study Information", {});
    EXPECT_FALSE(boxes.askChoice("Profile Direction Setup Mismatch", "steps out of order", {"Reorder", "Cancel"}));
    EXPECT_THROW(
        {
            try {
                boxes.refuseEndedPress();
            } catch (const WizardError& e) {
                EXPECT_STREQ(e.what(), "The page \"Study Information\" refuses the stored values: Profile "
                                       "Direction Setup Mismatch: steps out of order");
                throw;
            }
        },
        WizardError);
}

}  // namespace
