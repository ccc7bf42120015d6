#include "pagelogic/FieldRules.h"

#include "pagelogic/GOESLogic.h"
#include "pagelogic/METLogic.h"
#include "pagelogic/SpCommsLogic.h"
#include "pagelogic/Steps.h"
#include "pagelogic/TimesLogic.h"
#include "text/NumText.h"

namespace halverd::pagelogic {

std::optional<long long> readWholeEntry(Reading reading, std::string_view text)
{
    auto v = numtext::readWhole(text);
    if (!v)
        return std::nullopt;
    switch (reading) {
    case Reading::WholeNotBelowZero:
        return *v >= 0 ? v : std::nullopt;
    case Reading::WholeEntry:
        return numtext::checkentry(text) ? v : std::nullopt;
    default:
        return v;
    }
}

std::optional<double> readDecimalEntry(Reading reading, std::string_view text)
{
    auto v = numtext::readFinite(text);
    if (v && reading == Reading::DecimalNotNegative && *v < 0.0)
        return std::nullopt;
    return v;
}

void refuseField(Boxes& boxes, FieldId field, const RuleBox& box, const std::string& text, bool commaHint)
{
    const std::string message(box.message);
    entryError(boxes, field, std::string(box.title), commaHint ? numtext::notANumberMessage(message, text) : message);
}

namespace rules {

namespace {
constexpr std::string_view kInvalidEntry = "Invalid Entry";
constexpr RuleBox kPercentRange{"Invalid Percent Value Entered", "Please Enter a Number Between 1 and 99"};
}  // namespace

const FieldRule<kind::Whole> constStepsPercent{
    fieldId(steps::StepsField::PercentCheckDepth),
    keys::profiler::PFL_PercentCheckDepth,
    Reading::Whole,
    {kInvalidEntry, "Please Enter a Number Between 1 and 99 for Percent Value Check"},
    true,
    1,
    99,
    kPercentRange};
const FieldRule<kind::Whole> userStepsPercent{fieldId(steps::StepsField::PercentCheckDepth),
                                              keys::profiler::PFL_PercentCheckDepth,
                                              Reading::Whole,
                                              kPercentRange,
                                              false,
                                              1,
                                              99};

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
const FieldRule<kind::Minutes> metDuration{fieldId(METField::Duration),
                                           keys::met::MET_Duration,
                                           Reading::WholeEntry,
                                           {kInvalidEntry, "Entered Value for Sample Duration is not a valid Number"},
                                           true};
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
const FieldRule<kind::Decimal> baroOffset{fieldId(METField::BaroOffset),
                                          keys::met::MET_BarometerOffset,
                                          Reading::Decimal,
                                          {kInvalidEntry, "Entered Value for Barometer Offset is not a valid Number"},
                                          true,
                                          0,
                                          std::nullopt,
                                          {kInvalidEntry, "Entered Value for Barometer Offset should not be negative"}};

const FieldRule<kind::Whole> modbusSlaveId{fieldId(SpCommsField::SlaveId),
                                           keys::modbus::MB_SlaveID,
                                           Reading::WholeEntry,
                                           {kInvalidEntry, "Entered Value for Slave ID is not a valid Integer"},
                                           false,
                                           1,
                                           255,
                                           {kInvalidEntry, "Entered Value for Slave ID should be between 1-255"}};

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
