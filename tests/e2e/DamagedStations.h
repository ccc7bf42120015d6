/*
 * Builds the table of damaged stations that the end-to-end test walks through, one row for each
 * refusal. A row starts from a sample station, changes as few values as it takes to reach one
 * check, and gives the page and the exact box expected there. The test presses "Next >" until the
 * first box, so the values must pass every page and check that comes before the intended one;
 * several rows therefore change a second value just to get that far. Edits replace lines the base
 * already holds, so a key the base lacks has to be brought in through the value of another key.
 * Rows are grouped by page, and shared titles and messages are kept in local constants.
 */
#pragma once

#include "store/WizDefs.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace e2e {

// A station file damaged by hand: one of the sample stations with some of its
// lines set to other values. The page that checks those values must refuse
// it with its box, and `halverd regenerate` must refuse it with the same
// title and message and write nothing.
struct DamagedStation {
    // Shown by Qt Test as the tag of the data row, so it should tell this row from the others.
    std::string name;
    std::string base;  // a station of tests/cli/stations
    // Lines "key=value" that replace every line of that key (a key may stand
    // twice in a section, and the last one counts).
    std::vector<std::pair<std::string, std::string>> edits;
    int page;           // the page that refuses it (a number of Pages)
    // Joined with the message as "title: message" and compared exactly with the wizard's box, so
    // spelling, spacing and line breaks in both must match the page.
    std::string title;  // its error box
    std::string message;
    // Questions on the way, answered in order: the title of each and the
    // answer, "OK"/"Yes" true for a question, the button for a choice.
    // Regenerate answers every question as "Next >" with nothing changed does.
    struct Answer {
        // The title under which the answer is queued, which has to be the title of the question
        // and not that of the refusing box.
        std::string title;
        // The alternative held picks the call: a bool is queued with answer(), an optional button
        // number with answerChoice().
        std::variant<bool, std::optional<int>> value;
    };
    // The empty default lets a row that meets no question end after its message.
    std::vector<Answer> answers = {};
};

// Builds the whole table anew on each call. The test passes rows by index between calls, so the
// order must not depend on anything that changes from one call to the next.
inline std::vector<DamagedStation> damagedStations()
{
    using halverd::Pages;
    std::vector<DamagedStation> rows;

    // ---- Start, General information, Movement ------------------------------

    // The Start page refuses only a version that is no version ("Import" or
    // none), which regenerate never chooses; the defaults are never loaded
    // for an opened station.

    const std::string missing = "Missing Choice";
    // Title for a value that can't be read as an acceptable number; a value that selects no choice
    // gets the "Missing Choice" title instead.
    const std::string invalid = "Invalid Entry";
    // Negative values get this wording too where the field can't be below zero, so "-12" for the
    // depth is reported just as "abc" is.
    auto notANumber = [](const std::string& what) { return "Entered Value for " + what + " is not a valid Number"; };
    // 7 is a readable number but matches none of the choices, so the page behaves as if nothing
    // had been chosen.
    rows.push_back({"unknown bottom detection type",
                    "north.hvd",
                    {{"PFL_BottomDepthType", "7"}},
                    Pages::Depth,
                    missing,
                    "Choose how the system measures bottom depth"});
    // Text in a choice field is reported as a missing choice, not as an invalid number.
    rows.push_back({"unknown step type",
                    "north.hvd",
                    {{"PFL_StepType", "abc"}},
                    Pages::Depth,
                    missing,
                    "Choose how the system determines the profile steps"});
    // cableLen holds a row of the cable list, not a length in meters, and the list has no row 9.
    rows.push_back({"unknown cable row",
                    "north.hvd",
                    {{"cableLen", "9"}},
                    Pages::Depth,
                    missing,
                    "Choose the length of the winch cable"});
    // Row 4 is "Other", which takes the length from PFL_Cable_length. Both keys have to be set,
    // because the second counts only with that row chosen.
    rows.push_back({"other cable length negative",
                    "north.hvd",
                    {{"cableLen", "4"}, {"PFL_Cable_length", "-3"}},
                    Pages::Depth,
                    invalid,
                    notANumber("Cable Length")});
    // The C and C++ number parsers accept "nan" as a floating-point value, and comparisons with it
    // are false, so a plain range check could let it through. The row shows that it is refused
    // like any other text.
    rows.push_back({"other cable length not a number",
                    "north.hvd",
                    {{"cableLen", "4"}, {"PFL_Cable_length", "nan"}},
                    Pages::Depth,
                    invalid,
                    notANumber("Cable Length")});

    // The water depth is stored under waterCol but checked on the Movement page, so the Depth page
    // must let this station pass.
    rows.push_back({"max depth not a number",
                    "north.hvd",
                    {{"waterCol", "abc"}},
                    Pages::Movement,
                    invalid,
                    notANumber("Max Depth")});
    rows.push_back(
        {"max depth negative", "north.hvd", {{"waterCol", "-12"}}, Pages::Movement, invalid, notANumber("Max Depth")});
    // Text in the park depth stops at the number check, before it can be compared with the cable
    // or the bottom as in the rows below.
    rows.push_back({"park depth not a number",
                    "north.hvd",
                    {{"PFL_Park_Depth_X", "x"}},
                    Pages::Movement,
                    invalid,
                    notANumber("Park Depth")});
    // The water is raised from 12 to 200 m so that a park depth of 150 m stays above the bottom.
    // The 100 m cable is then the one limit it passes.
    rows.push_back({"park depth beyond the cable",
                    "north.hvd",
                    {{"waterCol", "200"}, {"PFL_Park_Depth_X", "150"}},
                    Pages::Movement,
                    "Invalid Park Depth",
                    "100.0 meter cable is not long enough to reach park depth of 150.0 meter(s)"});
    // The message gives 150.0 although the file stores 50: with the datum the stored position is
    // turned into a depth, here 200 - 50 = 150. That is the same box as in the row before, reached
    // from a different stored number.
    rows.push_back({"datum, park position beyond the cable",
                    "east.hvd",
                    {{"waterCol", "200"}, {"PFL_Park_Depth_X", "50"}},
                    Pages::Movement,
                    "Invalid Park Depth",
                    "100.0 meter cable is not long enough to reach park depth of 150.0 meter(s)"});
    // 13 m is within the 100 m cable but below the 12.0 m bottom. The file's "13" comes back as
    // "13.0" because the page writes distances with one decimal.
    rows.push_back({"park depth below the bottom",
                    "north.hvd",
                    {{"PFL_Park_Depth_X", "13"}},
                    Pages::Movement,
                    "Invalid Park Depth",
                    "Park depth of 13.0 meter(s) cannot exceed water maximum depth of 12.0 meter(s)"});
    // Uses east because that station is set up with the datum.
    rows.push_back({"datum distance not a number",
                    "east.hvd",
                    {{"PFL_DatumDistance", "abc"}},
                    Pages::Movement,
                    invalid,
                    notANumber("Datum Distance")});
    // The text is refused as a number before any of the comparisons in the next two rows can be
    // made.
    rows.push_back({"safety distance not a number",
                    "north.hvd",
                    {{"PFL_Safety_Distance", "abc"}},
                    Pages::Movement,
                    invalid,
                    notANumber("Safety Distance")});
    // 13 m of safety distance is more than the whole 12.0 m of water, so no depth would be left to
    // profile.
    rows.push_back({"safety distance beyond the bottom",
                    "north.hvd",
                    {{"PFL_Safety_Distance", "13"}},
                    Pages::Movement,
                    "Invalid Safety Distance",
                    "Safety distance of 13.0 meter(s) must be less than the maximum depth of 12.0 meter(s)"});
    // 11 m passes the check of the row before, being less than 12, but leaves 12 - 11 = 1.0 m of
    // water. The sample parks at 2.0 m, which is deeper than that.
    rows.push_back({"park depth inside the safety distance",
                    "north.hvd",
                    {{"PFL_Safety_Distance", "11"}},
                    Pages::Movement,
                    "Invalid Distances",
                    "Safety distance from Max Depth 1.0 meter(s) must be greater than the Park depth of 2.0 meter(s)"});
    // The three winch rows use east, where the Movement page checks the winch height.
    rows.push_back({"winch height not a number",
                    "east.hvd",
                    {{"PFL_WinchHeight", "x"}},
                    Pages::Movement,
                    invalid,
                    notANumber("Winch Height")});
    // At 105 m the winch is well above the 12.0 m of water, so the height check of the next row
    // passes and the 100 m cable brings the refusal. The title is the park depth's, since that is
    // what can't be reached.
    rows.push_back({"winch too high for the cable",
                    "east.hvd",
                    {{"PFL_WinchHeight", "105"}},
                    Pages::Movement,
                    "Invalid Park Depth",
                    "Cable length of 100.0 meters is not long enough to reach park depth of 10.0 meter(s) when winch "
                    "height is 105.0 meters"});
    // The height is compared with the water depth, so 11 m would put the winch below the surface
    // of 12.0 m of water.
    rows.push_back({"winch below the water",
                    "east.hvd",
                    {{"PFL_WinchHeight", "11"}},
                    Pages::Movement,
                    "Invalid Winch Height",
                    "Winch Height of 11.0 meter(s) must be greater than the maximum depth of 12.0 meter(s)"});
    // The fixed reference sonde's distance is counted from the bottom, as the key's name and the
    // next row's limit agree.
    rows.push_back({"reference sonde distance not a number",
                    "east.hvd",
                    {{"PFL_FixedRefDistFromBottom", "x"}},
                    Pages::Movement,
                    invalid,
                    notANumber("Reference Sonde Distance")});
    // 13 m up from the bottom is above the surface of 12.0 m of water, so the sonde would hang
    // dry.
    rows.push_back({"reference sonde above the water",
                    "east.hvd",
                    {{"PFL_FixedRefDistFromBottom", "13"}},
                    Pages::Movement,
                    "Invalid Fixed Reference Position",
                    "Fixed Reference Sonde Position of 13.0 meter(s) must be less than the maximum depth of 12.0 "
                    "meter(s)"});
    // The radar rows use west, the sample station that measures with radar.
    rows.push_back({"radar height not a number",
                    "west.hvd",
                    {{"RADAR_Height", "x"}},
                    Pages::Movement,
                    invalid,
                    notANumber("Radar Height")});
    // Like the winch, the radar must stand above the water: 11 m is less than the depth of 12.0 m.
    rows.push_back({"radar below the water",
                    "west.hvd",
                    {{"RADAR_Height", "11"}},
                    Pages::Movement,
                    "Invalid Radar Height",
                    "Radar Height of 11.0 meter(s) must be greater than the maximum depth of 12.0 meter(s)"});
    // 5 reads as a number but is no direction, so the box asks for a choice instead of reporting a
    // bad number.
    rows.push_back({"unknown profiling direction",
                    "north.hvd",
                    {{"PFL_Direction", "5"}},
                    Pages::Movement,
                    missing,
                    "Choose the profiling direction"});
    // The value is 2 to the power 32. Cut to a 32-bit integer it would become 0, and the page
    // would judge that 0 instead of what the file holds.
    rows.push_back({"profiling direction beyond any number of the page",
                    "north.hvd",
                    {{"PFL_Direction", "4294967296"}},
                    Pages::Movement,
                    missing,
                    "Choose the profiling direction"});

    // ---- Constant-distance and user-defined steps ----------------------------

    // north: a depth sounder, top to bottom, in 12.0 m of water less 0.5 m of
    // safety distance (11.5 m available), 100 m of cable, 4 profiles a day.
    const std::string depths = "Invalid Depth(s)";
    // The start counts from the surface and the end from the bottom of the available water. The
    // end therefore lies at 11.5 - 6.0 = 5.5 m, above the start at 6.0 m, so the two distances
    // overlap.
    rows.push_back({"const: start and end overlap",
                    "north.hvd",
                    {{"PFL_Start_Depth_X", "6.0"}, {"PFL_End_Depth_X", "6.0"}},
                    Pages::ConstSteps,
                    depths,
                    "Distance (a) or (b) was entered incorrectly as they are overlapping. Max availble water is 11.5 "
                    "meters."});
    // A single step of 50 m is longer than the 11.5 m of water available.
    rows.push_back({"const: step distance of 50 m",
                    "north.hvd",
                    {{"PFL_Step_Distance", "50.0"}, {"stepDist", "50.0"}},
                    Pages::ConstSteps,
                    depths,
                    "Step distance exceeds Max Available water"});
    // The start counts down from the surface: 32 m passes the end counted up
    // from the bottom.
    rows.push_back({"const: start 20 m beyond the water column",
                    "north.hvd",
                    {{"PFL_Start_Depth_X", "32.0"}},
                    Pages::ConstSteps,
                    depths,
                    "Distance (a) or (b) was entered incorrectly as they are overlapping. Max availble water is 11.5 "
                    "meters."});
    // "Other" on the General information page stores its own length.
    rows.push_back({"const: 5 m cable",
                    "north.hvd",
                    {{"cableLen", "4"}, {"PFL_Cable_length", "5.0"}},
                    Pages::ConstSteps,
                    depths,
                    "Useable cable length (5.0 m) is not long enough to reach End Depth (b) of 10.5 meters"});
    // 12.0 m fits the whole water column but not the 11.5 m left after the safety distance.
    // Together with the start of 1.0 m it would overlap as well, so this row also fixes which of
    // the two boxes comes first.
    rows.push_back({"const: end beyond the water",
                    "north.hvd",
                    {{"PFL_End_Depth_X", "12.0"}},
                    Pages::ConstSteps,
                    depths,
                    "End Depth (b) must be less than water available 11.5 meter(s) to profile"});
    // The page shows profiles per day while the file stores minutes: 1440 / 360 gives the sample's
    // 4. An interval of 0 has no such number, so the box asks for the profiles and not for the
    // interval.
    rows.push_back({"const: no interval",
                    "north.hvd",
                    {{"PFL_INTVL_Time", "0"}},
                    Pages::ConstSteps,
                    "Invalid Entry",
                    "Please Enter a Number Between 1 and 24 for Profiles per day"});
    // Four profiles a day make an interval of 1440 / 4 = 360 minutes. The offset has to stay below
    // it, so the equal value is already refused.
    rows.push_back({"const: offset of a whole interval",
                    "north.hvd",
                    {{"PFL_INTVL_Offset", "360"}},
                    Pages::ConstSteps,
                    "Invalid Profile Offset Interval",
                    "Please Enter an offset that will be less than interval time of 360 mins"});
    // Text in the start depth is caught as a bad number, before the depths are compared with each
    // other.
    rows.push_back({"const: start depth no number",
                    "north.hvd",
                    {{"PFL_Start_Depth_X", "deep"}},
                    Pages::ConstSteps,
                    "Invalid Entry",
                    "Entered Value for Start Depth is not a valid Number"});
    // A distance can't be negative, and -1.0 gets the same wording as text would.
    rows.push_back({"const: end depth below zero",
                    "north.hvd",
                    {{"PFL_End_Depth_X", "-1.0"}},
                    Pages::ConstSteps,
                    "Invalid Entry",
                    "Entered Value for End Depth is not a valid Number"});
    // Number parsers commonly read "inf" as infinity, so it needs refusing on its own account, as
    // "nan" does for the cable length.
    rows.push_back({"const: step distance endless",
                    "north.hvd",
                    {{"PFL_Step_Distance", "inf"}},
                    Pages::ConstSteps,
                    "Invalid Entry",
                    "Entered Value for Step Distance is not a valid Number"});
    // 100 is the first value past the upper limit of 99; the west row further down takes 0, the
    // first below the lower limit.
    rows.push_back({"const: percentage 100",
                    "north.hvd",
                    {{"PFL_PercentCheckDepth", "100"}},
                    Pages::ConstSteps,
                    "Invalid Percent Value Entered",
                    "Please Enter a Number Between 1 and 99"});
    // Unreadable text has another title and a longer message than a number out of range, so the
    // two cases need separate rows.
    rows.push_back({"const: percentage no number",
                    "north.hvd",
                    {{"PFL_PercentCheckDepth", "most"}},
                    Pages::ConstSteps,
                    "Invalid Entry",
                    "Please Enter a Number Between 1 and 99 for Percent Value Check"});
    // Zero is a valid number and isn't negative, so it passes the number check and gets a box of
    // its own; dividing the profile by it would give no step count.
    rows.push_back({"const: step distance 0",
                    "north.hvd",
                    {{"PFL_Step_Distance", "0.0"}},
                    Pages::ConstSteps,
                    "Invalid Step Distance",
                    "Step Distance must be greater than 0 meters: a profile cannot be divided into steps of 0 meters"});
    // Positive and finite, so it passes the checks for bad numbers and for zero. The profile from
    // 1.0 to 10.5 m would need 9.5e300 steps, more than any integer type can count. The message
    // repeats the value as 1e-300, where one decimal would show 0.0.
    rows.push_back({"const: step distance too small to count",
                    "north.hvd",
                    {{"PFL_Step_Distance", "1e-300"}},
                    Pages::ConstSteps,
                    "Invalid Step Distance",
                    "A Step Distance of 1e-300 meters is too small to divide the profile into steps"});
    // No bottom detection ("User Defined Depth"): both depths from the
    // surface, the whole 12.0 m of water.
    const std::pair<std::string, std::string> userDepth{"PFL_BottomDepthType", "0"};
    // The sample stores 1.0 for both depths. With bottom detection the end counts upward and lies
    // at 10.5 m, but here both count from the surface, so start and end coincide. The end must be
    // strictly deeper.
    rows.push_back({"const user depth: start not above the end",
                    "north.hvd",
                    {userDepth},
                    Pages::ConstSteps,
                    depths,
                    "Distance from surface (b): 1.0, must be more than distance (a):1.0"});
    // The end is moved to 10.0 m so that it lies below the start of 1.0 m and out of reach of 5 m
    // of cable. The stored end of 1.0 m would be within reach, and the box of the row before would
    // come instead.
    rows.push_back({"const user depth: 5 m cable",
                    "north.hvd",
                    {userDepth, {"cableLen", "4"}, {"PFL_Cable_length", "5.0"}, {"PFL_End_Depth_X", "10.0"}},
                    Pages::ConstSteps,
                    depths,
                    "Cable length (5.0 m) is not long enough to reach End Depth (b) of 10.0 meters"});
    // The limit is the entered end depth and not the water: a 5.0 m step would fit into 12.0 m but
    // not into a profile that ends at 3.0 m.
    rows.push_back({"const user depth: step beyond the end",
                    "north.hvd",
                    {userDepth, {"PFL_End_Depth_X", "3.0"}, {"PFL_Step_Distance", "5.0"}},
                    Pages::ConstSteps,
                    depths,
                    "Step distance exceeds available water with entered End Depth"});

    // south: listed steps, no bottom detection, top to bottom in 12.0 m of
    // water, 1.5, 3 and 6 m. The direction question is the refusal; it is
    // answered "Cancel", which keeps the page.
    rows.push_back({"user: depths against the direction",
                    "south.hvd",
                    {{"depthList", "6,3,1.5"}},
                    Pages::UserSteps,
                    "Profile Direction Setup Mismatch",
                    "Entered direction and step order do not align or steps are not in sequential order.\n\nSelect "
                    "\"Reorder\" to automatically reorder the depths to match the\nprofile direction in sequential "
                    "order\n\nSelect \"Direction Change\" to automatically change profile direction\nand set step in "
                    "sequential order\n\nSelect \"Cancel\" to manually adjust settings\n",
                    {{"Profile Direction Setup Mismatch", std::optional<int>(2)}}});  // "Cancel"
    // A single depth has no order to compare and can't be against the direction, so the count of
    // positions is what refuses it.
    rows.push_back({"user: one depth",
                    "south.hvd",
                    {{"depthList", "5"}},
                    Pages::UserSteps,
                    "Invalid Depth List",
                    "Profile must have at least two positions"});
    // 0.3 is in the right order with 3 and 6, so the lower limit of 0.4 is the one rule broken.
    rows.push_back({"user: depth at the surface",
                    "south.hvd",
                    {{"depthList", "0.3,3,6"}},
                    Pages::UserSteps,
                    "Invalid Depth Entry",
                    "Depth must be greater than 0.4"});
    // The wording differs by one letter from the row before, "Depths" for "Depth". The two come
    // from different cases and are compared exactly, so they can't share a constant.
    rows.push_back({"user: depth no number",
                    "south.hvd",
                    {{"depthList", "1.5,deep,6"}},
                    Pages::UserSteps,
                    "Invalid Depth Entry",
                    "Depths must be greater than 0.4"});
    // Without bottom detection no safety distance is taken off, so the limit in the message is the
    // full 12.0 m and not 11.5 as on north.
    rows.push_back({"user: end beyond the water",
                    "south.hvd",
                    {{"depthList", "1.5,3,13"}},
                    Pages::UserSteps,
                    depths,
                    "End Depth must be less than water available 12.0 meter(s) to profile"});
    // Listed steps store the number of profiles itself in profileNum, unlike the interval that the
    // constant-step rows change. 25 is one past the limit.
    rows.push_back({"user: 25 profiles a day",
                    "south.hvd",
                    {{"profileNum", "25"}},
                    Pages::UserSteps,
                    "Invalid Number of Profiles",
                    "Please Enter a Number Between 1 and 24"});
    // Zero is out of the same range as 25 but brings another title and a longer text.
    rows.push_back({"user: no profiles a day",
                    "south.hvd",
                    {{"profileNum", "0"}},
                    Pages::UserSteps,
                    "Invalid Entry",
                    "Please Enter a Number Between 1 and 24 for Profiles per day"});
    // The constant-step row takes an offset equal to the interval; this one takes 400, clearly
    // past the 360 minutes.
    rows.push_back({"user: offset beyond the interval",
                    "south.hvd",
                    {{"PFL_INTVL_Offset", "400"}},
                    Pages::UserSteps,
                    "Invalid Profile Offset Interval",
                    "Please Enter an offset that will be less than interval time of 360 mins"});
    // west: listed steps with radar, bottom to top.
    rows.push_back({"user: percentage 0",
                    "west.hvd",
                    {{"PFL_PercentCheckDepth", "0"}},
                    Pages::UserSteps,
                    "Invalid Percent Value Entered",
                    "Please Enter a Number Between 1 and 99"});
    // east turned to listed steps: a fixed reference sonde 1.00 m above the
    // bottom, with the datum, top to bottom (the depths must not increase).
    const std::vector<std::pair<std::string, std::string>> listedEast{{"PFL_StepType", "1"}, {"depthList", "8,5,2"}};
    // Adds a row for a bad reference delta. Each call copies listedEast before adding its delta,
    // so the calls don't pile up edits in the shared list. The step type 1 among those edits is
    // what brings east to the UserSteps page.
    auto east = [&](std::string name, std::string delta, std::string title, std::string message) {
        auto edits = listedEast;
        edits.emplace_back("PFL_FixedRefSonde_Delta", std::move(delta));
        rows.push_back({std::move(name), "east.hvd", edits, Pages::UserSteps, std::move(title), std::move(message)});
    };
    // The message repeats the entered text unchanged, where a readable delta is shown with one
    // decimal.
    east("user: delta no number", "deep", "Invalid Delta Value", "Sonde Reference Delta deep is not valid");
    // 20 m is more than the 12.0 m of water, so the delta is refused without regard to where the
    // reference sonde sits.
    east("user: delta beyond the water", "20", "Invalid Delta Value",
         "Sonde Reference Delta 20.0 meters. Exceeds max\n depth. Please change Delta or increase max water height.");
    // 5 m is less than the water depth and so passes the check of the row before, but the
    // reference sonde sits just 1.0 m above the bottom. The listed depths themselves are in order
    // and within the water.
    east("user: delta beyond the reference sonde", "5", "Invalid Depth",
         "Unable to reach 11.5 meters when reference sonde is\nat 1.0 meters from bottom. This makes profiling column "
         "1.0 meters.Please change step range or decrease reference sonde delta.");

    // ---- Sonde parameters, Sampling times, GOES ---------------------------------
    {
        // The order title serves the two rows on a depth in first or second place; the other rows
        // on this page have titles of their own.
        const std::string order = "Invalid Parameter Order";
        const std::string depthFirst = "Vertical Position or Depth cannot be the first or second parameter";
        // 240 is acceptable in third place, as the unknown ID row shows, so its position alone
        // brings the box here.
        rows.push_back(
            {"sonde: depth first", "north.hvd", {{"ProfileOrder", "240,1,18"}}, Pages::SondeParams, order, depthFirst});
        // Covers the second place, and with another ID than 240, so the rule is not tied to one
        // parameter.
        rows.push_back(
            {"sonde: depth second", "north.hvd", {{"ProfileOrder", "1,22,18"}}, Pages::SondeParams, order, depthFirst});
        // Neither 241 nor 23 counts as a depth in metres. Both stand after the second place, so
        // the order check has nothing to refuse and the missing parameter is reported.
        rows.push_back({"sonde: no depth in metres",
                        "north.hvd",
                        {{"ProfileOrder", "1,18,241,23"}},
                        Pages::SondeParams,
                        "Missing Depth Parameter",
                        "No Depth (m) or Vertical Position (m) parameter found"});
        // 240 in third place satisfies both the order and the depth check, which leaves 999 as the
        // reason for the refusal.
        rows.push_back({"sonde: unknown ID",
                        "north.hvd",
                        {{"ProfileOrder", "1,18,240,999"}},
                        Pages::SondeParams,
                        "Invalid Parameter",
                        "Parameter ID is not valid, verify selections"});

        // Hides the outer constant of the same name and text up to the end of this block.
        const std::string invalid = "Invalid Entry";
        auto notNumber = [](const std::string& what) { return "Entered Value for " + what + " is not a valid Number"; };
        // Needs the Depth, Movement, step and parameter pages to pass first, which north does as
        // long as nothing else is changed.
        rows.push_back({"times: sample interval no number",
                        "north.hvd",
                        {{"SDI_HR_INTVL_Time", "hourly"}},
                        Pages::Times,
                        invalid,
                        notNumber("Sample Interval")});
        // An offset below zero is reported as no number, not as an offset out of range.
        rows.push_back({"times: negative sample offset",
                        "north.hvd",
                        {{"SDI_HR_INTVL_Offset", "-5"}},
                        Pages::Times,
                        invalid,
                        notNumber("Sample Offset")});
        // "1e" starts like a number but its exponent is missing. A parser that stops at the first
        // bad character would read 1, so the refusal shows that the whole text has to be a number.
        rows.push_back({"times: stabilization delay no number",
                        "south.hvd",
                        {{"PFL_StabDelay", "1e"}},
                        Pages::Times,
                        invalid,
                        notNumber("Stabilization Delay")});
        // The telemetry reset fields are on the same page as the sampling times but have their own
        // names in the message.
        rows.push_back({"times: reset interval no number",
                        "west.hvd",
                        {{"MODEM_ResetInterval", "daily"}},
                        Pages::Times,
                        invalid,
                        notNumber("Telemetry Reset Interval")});
        // Same rule as for the sample offset, checked on another station and another field.
        rows.push_back({"times: negative reset offset",
                        "east.hvd",
                        {{"MODEM_ResetOffset", "-1"}},
                        Pages::Times,
                        invalid,
                        notNumber("Telemetry Reset Offset")});
        // Both values are set so that the pair doesn't depend on what the sample stores. 60 is not
        // less than 60, so an offset equal to the interval is refused.
        rows.push_back({"times: sample offset not below interval",
                        "north.hvd",
                        {{"SDI_HR_INTVL_Time", "60"}, {"SDI_HR_INTVL_Offset", "60"}},
                        Pages::Times,
                        invalid,
                        "Entered Value for Sample Offset should be less than Sample Interval"});
        // 1440 minutes are a full day. As with the sample offset, the equal value is the smallest
        // that fails.
        rows.push_back({"times: reset offset not below interval",
                        "north.hvd",
                        {{"MODEM_ResetInterval", "1440"}, {"MODEM_ResetOffset", "1440"}},
                        Pages::Times,
                        invalid,
                        "Entered Value for Telemetry Reset Offset should be less than Telemetry Reset Interval"});

        // Shared by the row with seven plain characters and the row whose seven characters take
        // eight bytes.
        const std::string idLength = "ID must be 8 characters long";
        // One character short of the required 8, all of them plain ASCII, so characters and bytes
        // agree here.
        rows.push_back({"goes: ID of 7", "east.hvd", {{"GOES_ID", "ABC1234"}}, Pages::GOES, invalid, idLength});
        // Seven characters in eight bytes: counted as the engineer sees them.
        rows.push_back({"goes: ID of 7 characters in 8 bytes",
                        "east.hvd",
                        {{"GOES_ID", "ABCDEF\xC3\xA9"}},
                        Pages::GOES,
                        invalid,
                        idLength});
        // The transmission window can't be negative, and the GOES page has its own wording for
        // this, "Entry for ...", so the helper above doesn't fit.
        rows.push_back({"goes: negative window",
                        "east.hvd",
                        {{"GOES_TxTime", "-10"}},
                        Pages::GOES,
                        invalid,
                        "Entry for Self-Timed Window is not a valid number"});
        // The digits stand behind letters, and the page doesn't pick the 95 out of the text.
        rows.push_back({"goes: channel no number",
                        "east.hvd",
                        {{"GOES_ST_Channel", "ch95"}},
                        Pages::GOES,
                        invalid,
                        "Entry for Self-Timed Channel is not a valid number"});
        // The interval is stored as four fields joined by underscores. The 24 stands in the hour
        // field, which ends at 23, and is not carried over into the field before it.
        rows.push_back({"goes: interval of 24 hours",
                        "east.hvd",
                        {{"GOES_ST_Intvl", "0_24_0_0"}},
                        Pages::GOES,
                        invalid,
                        "Entry for Self-Timed Interval is not a valid date/time"});
        // The offset is stored in clock form, unlike the interval. 24:00:00 is one second past the
        // last valid time, 23:59:59.
        rows.push_back({"goes: offset of 24 hours",
                        "east.hvd",
                        {{"GOES_ST_Offset", "24:00:00"}},
                        Pages::GOES,
                        invalid,
                        "Entry for Self-Timed Offset is not a valid date/time"});
        // 134 is the first channel past the range 0-133 that the message gives for 1200 baud. The
        // baud rate is set as well, so that this range is the one that applies.
        rows.push_back({"goes: channel 134 at 1200 baud",
                        "east.hvd",
                        {{"GOES_ST_Channel", "134"}, {"GOES_ST_Baud", "1200"}},
                        Pages::GOES,
                        "Invalid Self-Timed Channel or Baud Rate",
                        "Please ensure the channel is correct for selected Baud Rate.\nChannels for 1200 Baud are "
                        "normally between 0-133."});
    }

    // ---- Meteorological, Specialized communications -----------------------------

    // east.hvd runs a Gill suite and stores only some of the met keys; a key
    // it lacks is added after MET_HasCompass (a value may hold line ends).
    const std::string inv = "Invalid Entry";
    // Title of the question about a doubtful coefficient; rows that meet it queue the answer true
    // under this title.
    const std::string solar = "Possible invalid Solar Coefficient/Multiplier value";
    // Adds lines through the value of a key that east has: withMet("MET_hasSolar=1") makes the
    // compass line "MET_HasCompass=1" followed by a line "MET_hasSolar=1". The file writer matches
    // edits at the start of the original line only, so other edits can't change the added lines,
    // and these must carry their final values.
    auto withMet = [](const std::string& lines) {
        return std::pair<std::string, std::string>{"MET_HasCompass", "1\n" + lines};
    };
    // 61 is the first value past the limit of 60 and has its own title, apart from values that
    // aren't numbers.
    rows.push_back({"met interval above 60",
                    "east.hvd",
                    {{"MET_INTVL_Time", "61"}},
                    Pages::MET,
                    "Invalid Interval",
                    "Entered Value for Sample Interval should be between 1 and 60"});
    // Unreadable text gets the general title, so it is told apart from the number out of range in
    // the row before.
    rows.push_back({"met interval no number",
                    "east.hvd",
                    {{"MET_INTVL_Time", "abc"}},
                    Pages::MET,
                    inv,
                    "Entered Value for Sample Interval is not a valid Number"});
    // -1 is less than any interval, so the comparison with the interval would let it pass; the
    // number check is what refuses it.
    rows.push_back({"met offset negative",
                    "east.hvd",
                    {{"MET_INTVL_Offset", "-1"}},
                    Pages::MET,
                    inv,
                    "Entered Value for Sample Offset is not a valid Number"});
    // The duration is read as a number before it is compared with the interval, so text gets this
    // message.
    rows.push_back({"met duration no number",
                    "east.hvd",
                    {{"MET_Duration", "x"}},
                    Pages::MET,
                    inv,
                    "Entered Value for Sample Duration is not a valid Number"});
    // The sample's interval is 15, and a duration of exactly 15 is refused as well, not just a
    // longer one.
    rows.push_back({"met duration equals interval",
                    "east.hvd",
                    {{"MET_Duration", "15"}},
                    Pages::MET,
                    inv,
                    "Entered Value for Sample Duration should not be greater than Sample Interval"});
    // Again the value equals the interval of 15; the offset has to stay strictly below it.
    rows.push_back({"met offset equals interval",
                    "east.hvd",
                    {{"MET_INTVL_Offset", "15"}},
                    Pages::MET,
                    inv,
                    "Entered Value for Sample Offset should be less than Sample Interval"});
    // The sample stations keep the multiplier 0 that a solar sensor refuses;
    // the doubtful coefficient's question follows the box.
    rows.push_back({"solar multiplier 0",
                    "east.hvd",
                    {withMet("MET_hasSolar=1")},
                    Pages::MET,
                    inv,
                    "Entered Value for Cal Mult/Const must not be equal to 0",
                    {{solar, true}}});
    // The sensor has to be switched on first, since the multiplier is checked for a solar sensor.
    // Unlike the solar rows on either side, this one queues no answer for the coefficient
    // question.
    rows.push_back({"solar multiplier no number",
                    "east.hvd",
                    {withMet("MET_hasSolar=1"), {"solarConstMult", "x"}},
                    Pages::MET,
                    inv,
                    "Entered Value for Cal Mult/Const is not a valid Number"});
    // The multiplier is set to 5 to get past the check for 0, so that the resistor is reached. The
    // coefficient question still comes and needs its answer.
    rows.push_back({"solar resistor negative",
                    "east.hvd",
                    {withMet("MET_hasSolar=1"), {"solarConstMult", "5"}, {"solarResistor", "-1"}},
                    Pages::MET,
                    inv,
                    "Entered Value for Resistor is not a valid Number",
                    {{solar, true}}});
    // Switching the barometer on brings its two values into play, so all three lines are added
    // together. The offset of 0 is acceptable, which leaves the coefficient of -1 to be refused.
    rows.push_back({"barometer coefficient negative",
                    "east.hvd",
                    {withMet("MET_HasBaro=1\nMET_BarometerCoeff=-1\nMET_BarometerOffset=0")},
                    Pages::MET,
                    inv,
                    "Entered Value for Barometer Coefficient is not a valid Number"});
    // The coefficient is 0.5 here so that it passes. A negative offset is named as negative, where
    // a negative coefficient is reported as no number.
    rows.push_back({"barometer offset negative",
                    "east.hvd",
                    {withMet("MET_HasBaro=1\nMET_BarometerCoeff=0.5\nMET_BarometerOffset=-2")},
                    Pages::MET,
                    inv,
                    "Entered Value for Barometer Offset should not be negative"});
    // Type 5 is the custom suite, which needs a program. No CustomMetSuite is set in this row, so
    // it relies on what east stores.
    rows.push_back({"custom suite without program",
                    "east.hvd",
                    {{"metsuitetype", "5"}},
                    Pages::MET,
                    inv,
                    "Invalid Choice for Custom Met Suite"});
    // Here a program is named, but the code library has none called "gone". The message is the
    // same as for no program at all.
    rows.push_back({"custom suite program not in the library",
                    "east.hvd",
                    {{"metsuitetype", "5"}, {"CustomMetSuite", "gone"}},
                    Pages::MET,
                    inv,
                    "Invalid Choice for Custom Met Suite"});

    // 0 is just below the range 1-255 and, being a readable integer, gets the range message.
    rows.push_back({"slave ID 0",
                    "south.hvd",
                    {{"MB_SlaveID", "0"}},
                    Pages::SpComms,
                    inv,
                    "Entered Value for Slave ID should be between 1-255"});
    // 256 is just above the range and also the first value that no longer fits into one byte,
    // where it would turn into 0.
    rows.push_back({"slave ID 256",
                    "south.hvd",
                    {{"MB_SlaveID", "256"}},
                    Pages::SpComms,
                    inv,
                    "Entered Value for Slave ID should be between 1-255"});
    // The message says "Integer" where the other fields say "Number", so the shared helper can't
    // build it.
    rows.push_back({"slave ID no number",
                    "south.hvd",
                    {{"MB_SlaveID", "abc"}},
                    Pages::SpComms,
                    inv,
                    "Entered Value for Slave ID is not a valid Integer"});
    // On west this key is checked by the SpComms page, while the east rows above meet the same
    // wording on the MET page. The expected page is what tells the two apart.
    rows.push_back({"custom reporting without program",
                    "west.hvd",
                    {{"CustomMetSuite", ""}},
                    Pages::SpComms,
                    inv,
                    "Invalid Choice for Custom Met Suite"});
    // The counterpart of east's row with "gone": the name is looked up in the library on this page
    // too.
    rows.push_back({"custom reporting program not in the library",
                    "west.hvd",
                    {{"CustomMetSuite", "gone"}},
                    Pages::SpComms,
                    inv,
                    "Invalid Choice for Custom Met Suite"});

    return rows;
}

}  // namespace e2e
