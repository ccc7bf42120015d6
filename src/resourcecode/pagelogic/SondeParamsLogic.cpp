/*
 * Builds the two sonde columns from the store and, on Next, checks the report column and stores
 * it. The checks work on the label texts alone; makeparamstring then matches each label to the
 * catalogue, and the store is written only when all of them match.
 */
#include "pagelogic/SondeParamsLogic.h"

#include "pagelogic/PageOrder.h"

#include <algorithm>

namespace halverd::pagelogic {

namespace {

const std::string kInvalidTitle = "Invalid Parameter";
const std::string kInvalidMessage = "Parameter ID is not valid, verify selections";

// The min keeps the loop inside a column of fewer than two entries. A column that holds just the
// default "Vert Pos (m)" is refused here and again by checknumparams, so it brings two boxes.
Check checkvertpos(const std::vector<std::string>& right, Boxes& boxes)
{
    for (std::size_t i = 0; i < std::min<std::size_t>(2, right.size()); ++i)
        if (right[i] == "Vert Pos (m)" || right[i] == "Depth (m)") {
            boxes.error("Invalid Parameter Order",
                        "Vertical Position or Depth cannot be the first or second parameter");
            return Check::Failed;
        }
    return Check::Passed;
}

Check checkfordepth(const std::vector<std::string>& right, Boxes& boxes)
{
    // The unit is tested only as a letter m somewhere in the label, so "Depth (ft)" does not count
    // as a depth in metres.
    for (const auto& e : right)
        if ((e.find("Depth") != std::string::npos || e.find("Vert") != std::string::npos)
            && e.find('m') != std::string::npos)
            return Check::Passed;
    boxes.error("Missing Depth Parameter", "No Depth (m) or Vertical Position (m) parameter found");
    return Check::Failed;
}

Check checkunknown(const std::vector<std::string>& right, Boxes& boxes)
{
    // Relies on the text that sondesetup::unknownEntry makes for IDs the catalogue lacks; a change
    // of its wording there has to be made here too.
    for (const auto& e : right)
        if (e.find("UNKNOWN") != std::string::npos) {
            boxes.error(kInvalidTitle, kInvalidMessage);
            return Check::Failed;
        }
    return Check::Passed;
}

Check checknumparams(const std::vector<std::string>& right, Boxes& boxes)
{
    if (right.size() >= 3)
        return Check::Passed;
    boxes.error("Invalid Number of Parameters", "Sonde will need configured to have at least 3 parameters");
    return Check::Failed;
}

}  // namespace

SondeParamsShown sondeParamsShown(const WizState& state)
{
    auto columns = sondesetup::buildColumns(state.SONDEPARAMS, state.text(keys::labview::ProfileOrder));
    return {std::move(columns.left), std::move(columns.right)};
}

NextPage sondeParamsNext(WizState& state, const SondeParamsShown& shown, Boxes& boxes)
{
    const auto& right = shown.right;
    // Every check is handed to the runner before ok() is asked, so the engineer can see all the
    // problems of one press.
    CheckRunner run;
    run.run([&] { return checkvertpos(right, boxes); })
        .run([&] { return checkfordepth(right, boxes); })
        .run([&] { return checkunknown(right, boxes); })
        .run([&] { return checknumparams(right, boxes); });
    if (!run.ok())
        return std::nullopt;
    // Must look up in the same SONDEPARAMS that the columns were built from, or labels that were
    // shown could fail to match.
    auto lists = sondesetup::makeparamstring(state.SONDEPARAMS, right);
    if (!lists) {
        // The checks refuse every entry that is no catalogue label first.
        boxes.error(kInvalidTitle, kInvalidMessage);
        return std::nullopt;
    }
    sondesetup::storeParamLists(state, *lists);
    // Asked last because the table picks the next page from the state as the press leaves it.
    return pageorder::pageAfter(state, Pages::SondeParams);
}

}  // namespace halverd::pagelogic
