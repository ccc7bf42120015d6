/*
 * Turns typed entries into numbers, shows the box for a refused one, and holds the table of rules
 * that says how each entry is judged. A page passes a row to checkField, which calls readField;
 * that picks readWholeEntry or readDecimalEntry by the value type of the row's kind, then tests
 * the limits. A refusal at either stage goes through refuseField, and the state is written only
 * when both stages pass. The rows are constants, so checks share no changing data and the order of
 * the rows does not matter.
 */
#include "pagelogic/FieldRules.h"

#include "pagelogic/ConstStepsLogic.h"
#include "pagelogic/DepthLogic.h"
#include "pagelogic/GOESLogic.h"
#include "pagelogic/METLogic.h"
#include "pagelogic/MovementLogic.h"
#include "pagelogic/ProfileInterval.h"
#include "pagelogic/SpCommsLogic.h"
#include "pagelogic/Steps.h"
#include "pagelogic/TimesLogic.h"
#include "text/NumText.h"

namespace halverd::pagelogic {

// The switch applies the sign rule after the text has been read, so text that is no whole number
// by readWhole is refused under every reading.
std::optional<long long> readWholeEntry(Reading reading, std::string_view text)
{
    auto v = numtext::readWhole(text);
    if (!v)
        return std::nullopt;
    switch (reading) {
    case Reading::WholeNotBelowZero:
        return *v >= 0 ? v : std::nullopt;
    case Reading::WholeEntry:
        // The sign is judged on the text and not on *v, because cutting "-0.5" toward zero has
        // already lost it.
        return numtext::checkentry(text) ? v : std::nullopt;
    // Reading::Whole lands here, and so would a decimal reading: a row of a whole kind must name a
    // whole reading, or its sign rule is silently dropped.
    default:
        return v;
    }
}

std::optional<double> readDecimalEntry(Reading reading, std::string_view text)
{
    auto v = numtext::readFinite(text);
    // Only DecimalNotNegative adds a test. Negative zero passes it, since -0.0 < 0.0 is false. A
    // whole reading given here would be treated as a plain decimal, with no cutting.
    if (v && reading == Reading::DecimalNotNegative && *v < 0.0)
        return std::nullopt;
    return v;
}

void refuseField(Boxes& boxes, FieldId field, const RuleBox& box, const std::string& text, bool commaHint)
{
    // The box holds views of fixed texts, so the placeholder is replaced in a copy and the table
    // row stays reusable.
    std::string message(box.message);
    constexpr std::string_view kEntry = "{entry}";
    // Only the first placeholder is replaced and the result is not searched again, so an entry
    // typed as "{entry}" is quoted as it stands. A message without the placeholder is left alone.
    if (const auto at = message.find(kEntry); at != std::string::npos)
        message.replace(at, kEntry.size(), text);
    // The hint works on the finished message, after the entry has been quoted in it, and gets the
    // typed text as well. Range boxes of their own come here with commaHint false.
    entryError(boxes, field, std::string(box.title), commaHint ? numtext::notANumberMessage(message, text) : message);
}

namespace rules {

namespace {
constexpr std::string_view kInvalidEntry = "Invalid Entry";
// RuleBox keeps views and not strings, so the texts given to it must outlive the rules; string
// literals do.
constexpr RuleBox kPercentRange{"Invalid Percent Value Entered", "Please Enter a Number Between 1 and 99"};
// A length refused in the words of its page, with the decimal comma hint.
constexpr FieldRule<kind::Metres> length(FieldId field, Key<kind::Metres> key, std::string_view message,
                                         Reading reading = Reading::DecimalNotNegative)
{
    // No limits are set, so a negative length is refused by the reading itself: "-1" gets the same
    // message as "abc".
    return {field, key, reading, {kInvalidEntry, message}, true};
}

}  // namespace

// The extern declarations in FieldRules.h give these const objects external linkage. A rule
// defined here without one would be visible in this source file only.
const FieldRule<kind::Metres> cableLength = length(fieldId(DepthField::CableLength), keys::profiler::PFL_Cable_length,
                                                   "Entered Value for Cable Length is not a valid Number");

// The Max Depth entry is stored as waterCol, among the wizard keys, so a search for a profiler key
// will not find it.
const FieldRule<kind::Metres> movementMaxDepth = length(fieldId(MovementField::MaxDepth), keys::wizard::waterCol,
                                                        "Entered Value for Max Depth is not a valid Number");
const FieldRule<kind::Metres> movementParkDepth =
    length(fieldId(MovementField::ParkDepth), keys::profiler::PFL_Park_Depth_X,
           "Entered Value for Park Depth is not a valid Number");
// Naming Reading::Decimal replaces the default of length(), so "-1.5" is accepted and stored with
// its sign.
const FieldRule<kind::Metres> movementDatumDistance =
    length(fieldId(MovementField::DatumDistance), keys::profiler::PFL_DatumDistance,
           "Entered Value for Datum Distance is not a valid Number", Reading::Decimal);
const FieldRule<kind::Metres> movementSafetyDistance =
    length(fieldId(MovementField::SafetyDistance), keys::profiler::PFL_Safety_Distance,
           "Entered Value for Safety Distance is not a valid Number");
const FieldRule<kind::Metres> movementWinchHeight =
    length(fieldId(MovementField::WinchHeight), keys::profiler::PFL_WinchHeight,
           "Entered Value for Winch Height is not a valid Number");
const FieldRule<kind::Metres> movementRefSondeDistance =
    length(fieldId(MovementField::RefSondeDistance), keys::profiler::PFL_FixedRefDistFromBottom,
           "Entered Value for Reference Sonde Distance is not a valid Number");
const FieldRule<kind::Metres> movementRadarHeight =
    length(fieldId(MovementField::RadarHeight), keys::profiler::RADAR_Height,
           "Entered Value for Radar Height is not a valid Number");

// The limits apply to the cut number: "99.9" becomes 99 and passes, "0.9" becomes 0 and is
// refused. Text that is no number gets the first box with the comma hint, a number outside 1 to 99
// gets kPercentRange without it.
const FieldRule<kind::Whole> constStepsPercent{
    fieldId(steps::StepsField::PercentCheckDepth),
    keys::profiler::PFL_PercentCheckDepth,
    Reading::Whole,
    {kInvalidEntry, "Please Enter a Number Between 1 and 99 for Percent Value Check"},
    true,
    1,
    99,
    kPercentRange};
// The outOfRange box is left empty, so readField falls back to notANumber: "abc" and "100" both
// show kPercentRange. The limits are the same as on the constant-distance page.
const FieldRule<kind::Whole> userStepsPercent{fieldId(steps::StepsField::PercentCheckDepth),
                                              keys::profiler::PFL_PercentCheckDepth,
                                              Reading::Whole,
                                              kPercentRange,
                                              false,
                                              1,
                                              99};

// Only the lower limit is set here. 48 passes although the message names 24, because the test for
// divisors of 1440 is made outside the rule. "0" falls back to this same box, comma hint included.
const FieldRule<kind::Whole> profilesPerDay{
    fieldId(profileinterval::IntervalField::ProfilesPerDay),
    keys::wizard::profileNum,
    Reading::Whole,
    {kInvalidEntry, "Please Enter a Number Between 1 and 24 for Profiles per day"},
    true,
    1};
// A bare box without field, key or reading: a caller passes it to refuseField together with the
// field that takes the focus.
const RuleBox profilesPerDayNotAccepted{"Invalid Number of Profiles", "Please Enter a Number Between 1 and 24"};

const FieldRule<kind::Metres> constStepsStart =
    length(fieldId(ConstStepsField::StartDepth), keys::profiler::PFL_Start_Depth_X,
           "Entered Value for Start Depth is not a valid Number");
const FieldRule<kind::Metres> constStepsEnd =
    length(fieldId(ConstStepsField::EndDepth), keys::profiler::PFL_End_Depth_X,
           "Entered Value for End Depth is not a valid Number");
// Zero passes this rule, since the reading refuses only what is below it. duration::constantSteps
// returns nothing for a zero distance, so its caller has to handle that case.
const FieldRule<kind::Metres> constStepsStepDistance =
    length(fieldId(ConstStepsField::StepDistance), keys::profiler::PFL_Step_Distance,
           "Entered Value for Step Distance is not a valid Number");

// refuseField fills {entry} with the typed text, so the message needs no building in the page: "x"
// gives "Sonde Reference Delta x is not valid".
const FieldRule<kind::Metres> userStepsDelta{fieldId(steps::StepsField::RefSondeDelta),
                                             keys::profiler::PFL_FixedRefSonde_Delta,
                                             Reading::Decimal,
                                             {"Invalid Delta Value", "Sonde Reference Delta {entry} is not valid"},
                                             true};

// This rule and the next four set no limits. "-3" fails in the reading and gets the not-a-number
// message, while 0 and large values pass.
const FieldRule<kind::Minutes> parkedInterval{
    fieldId(TimesField::SampleInterval),
    keys::profiler::SDI_HR_INTVL_Time,
    Reading::WholeNotBelowZero,
    {kInvalidEntry, "Entered Value for Sample Interval is not a valid Number"},
    true};
const FieldRule<kind::Minutes> parkedOffset{fieldId(TimesField::SampleOffset),
                                            keys::profiler::SDI_HR_INTVL_Offset,
                                            Reading::WholeNotBelowZero,
                                            {kInvalidEntry, "Entered Value for Sample Offset is not a valid Number"},
                                            true};
const FieldRule<kind::Seconds> stabilizeDelay{
    fieldId(TimesField::StabilizeDelay),
    keys::profiler::PFL_StabDelay,
    Reading::WholeNotBelowZero,
    {kInvalidEntry, "Entered Value for Stabilization Delay is not a valid Number"},
    true};
const FieldRule<kind::Minutes> modemResetInterval{
    fieldId(TimesField::ResetInterval),
    keys::profiler::MODEM_ResetInterval,
    Reading::WholeNotBelowZero,
    {kInvalidEntry, "Entered Value for Telemetry Reset Interval is not a valid Number"},
    true};
const FieldRule<kind::Minutes> modemResetOffset{
    fieldId(TimesField::ResetOffset),
    keys::profiler::MODEM_ResetOffset,
    Reading::WholeNotBelowZero,
    {kInvalidEntry, "Entered Value for Telemetry Reset Offset is not a valid Number"},
    true};

// Two boxes divide the refusals: "-5" fails the reading and shows the first, while "0" and "61"
// are read and then fail the limits, showing "Invalid Interval" without a comma hint.
const FieldRule<kind::Minutes> metInterval{
    fieldId(METField::Interval),
    keys::met::MET_INTVL_Time,
    Reading::WholeEntry,
    {kInvalidEntry, "Entered Value for Sample Interval is not a valid Number"},
    true,
    1,
    60,
    {"Invalid Interval", "Entered Value for Sample Interval should be between 1 and 60"}};
const FieldRule<kind::Minutes> metOffset{fieldId(METField::Offset),
                                         keys::met::MET_INTVL_Offset,
                                         Reading::WholeEntry,
                                         {kInvalidEntry, "Entered Value for Sample Offset is not a valid Number"},
                                         true};
// A rule compares with fixed limits only, so the comparison with the interval entry cannot be
// expressed in this row.
const FieldRule<kind::Minutes> metDuration{fieldId(METField::Duration),
                                           keys::met::MET_Duration,
                                           Reading::WholeEntry,
                                           {kInvalidEntry, "Entered Value for Sample Duration is not a valid Number"},
                                           true};
// The two nullopt values leave min and max unset; they are needed because the initialisers go by
// position and the range box and notZero come after them. Negative multipliers pass, and only zero
// shows the second box.
const FieldRule<kind::Decimal> solarConst{fieldId(METField::SolarConst),
                                          keys::wizard::solarConstMult,
                                          Reading::Decimal,
                                          {kInvalidEntry, "Entered Value for Cal Mult/Const is not a valid Number"},
                                          true,
                                          std::nullopt,
                                          std::nullopt,
                                          {kInvalidEntry, "Entered Value for Cal Mult/Const must not be equal to 0"},
                                          true};
const FieldRule<kind::Decimal> solarResistor{fieldId(METField::SolarResistor),
                                             keys::wizard::solarResistor,
                                             Reading::DecimalNotNegative,
                                             {kInvalidEntry, "Entered Value for Resistor is not a valid Number"},
                                             true};
const FieldRule<kind::Decimal> baroCoeff{
    fieldId(METField::BaroCoeff),
    keys::met::MET_BarometerCoeff,
    Reading::DecimalNotNegative,
    {kInvalidEntry, "Entered Value for Barometer Coefficient is not a valid Number"},
    true};
// Reading::Decimal lets a negative number through to the lower limit, which has its own message.
// With DecimalNotNegative, as for the coefficient above, "-1" would be called an invalid number
// instead.
const FieldRule<kind::Decimal> baroOffset{fieldId(METField::BaroOffset),
                                          keys::met::MET_BarometerOffset,
                                          Reading::Decimal,
                                          {kInvalidEntry, "Entered Value for Barometer Offset is not a valid Number"},
                                          true,
                                          0,
                                          std::nullopt,
                                          {kInvalidEntry, "Entered Value for Barometer Offset should not be negative"}};

// "0" and "256" are read and then refused by the limits; "-1" already fails the reading and shows
// the first box. Neither box carries a comma hint.
const FieldRule<kind::Whole> modbusSlaveId{fieldId(SpCommsField::SlaveId),
                                           keys::modbus::MB_SlaveID,
                                           Reading::WholeEntry,
                                           {kInvalidEntry, "Entered Value for Slave ID is not a valid Integer"},
                                           false,
                                           1,
                                           255,
                                           {kInvalidEntry, "Entered Value for Slave ID should be between 1-255"}};

// This rule and the channel rule check only the form of the entry. With no limits set, 0 is stored
// like any larger number.
const FieldRule<kind::Seconds> goesWindow{fieldId(GOESField::Window),
                                          keys::goes::GOES_TxTime,
                                          Reading::WholeEntry,
                                          {kInvalidEntry, "Entry for Self-Timed Window is not a valid number"},
                                          true};
const FieldRule<kind::Whole> goesChannel{fieldId(GOESField::Channel),
                                         keys::goes::GOES_ST_Channel,
                                         Reading::WholeEntry,
                                         {kInvalidEntry, "Entry for Self-Timed Channel is not a valid number"},
                                         true};

}  // namespace rules

}  // namespace halverd::pagelogic
