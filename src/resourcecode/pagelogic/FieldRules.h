#pragma once

#include "pagelogic/PageBoxes.h"
#include "store/WizDefs.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// The checks that share one shape: read a typed entry as a number, show its
// box when it is none or out of range, give the entry the focus, store the
// value in its key. Each rule is a row of one table (FieldRules.cpp), with the
// page's own boxes and messages; where two pages give different boxes for the
// same kind of value, each has its own row.
namespace halverd::pagelogic {

// How an entry's text is read.
enum class Reading {
    Whole,               // a whole number; a decimal text is cut toward zero ("7.9" is 7)
    WholeNotBelowZero,   // as Whole, and not below 0 once cut ("-0.5" is 0 and passes)
    WholeEntry,          // as Whole, and the text itself a number not below 0 ("-0.5" fails)
    Decimal,             // any finite decimal
    DecimalNotNegative,  // a finite decimal not below 0
};

// A box of a rule: its title and message, the system's own texts. Where the
// message says {entry}, the box quotes the refused text there.
struct RuleBox {
    std::string_view title;
    std::string_view message;
};

template <class K>
struct FieldRule {
    FieldId field;  // the entry, which takes the focus when refused
    Key<K> key;     // where the value is stored when it holds
    Reading reading;
    RuleBox notANumber;                        // the text is no number of the reading
    bool commaHint;                            // notANumber says that a decimal comma should be a point
    std::optional<double> min = std::nullopt;  // inclusive
    std::optional<double> max = std::nullopt;  // inclusive
    RuleBox outOfRange{};                      // empty: the notANumber box
    bool notZero = false;                      // 0 (and -0) is out of range as well
};

// The whole number an entry's text gives by a whole `reading`, or nothing.
std::optional<long long> readWholeEntry(Reading reading, std::string_view text);
// The decimal an entry's text gives by a decimal `reading`, or nothing.
std::optional<double> readDecimalEntry(Reading reading, std::string_view text);

// The value of the entry by `rule` (a whole number for whole kinds, a decimal
// for decimal kinds), or nothing once the rule's box has been shown (and the
// entry named for the focus). Stores nothing.
template <class K>
std::optional<typename K::Value> readField(const FieldRule<K>& rule, const std::string& text, Boxes& boxes);

// Reads the entry by `rule` and, when it holds, stores it in the rule's key in
// the form its kind is written in.
template <class K>
Check checkField(WizState& state, const FieldRule<K>& rule, const std::string& text, Boxes& boxes);

// Shows the rule's box for `text` that is refused for a reason of the page's
// own (a comparison with another entry), naming the entry.
void refuseField(Boxes& boxes, FieldId field, const RuleBox& box, const std::string& text, bool commaHint);

// ---- the table -----------------------------------------------------------------
namespace rules {
// General information: the length of a cable of "Other" length.
extern const FieldRule<kind::Metres> cableLength;
// Movement: the site's lengths, none below zero; the datum may lie above or
// below the reference, so its distance is any finite number.
extern const FieldRule<kind::Metres> movementMaxDepth;
extern const FieldRule<kind::Metres> movementParkDepth;
extern const FieldRule<kind::Metres> movementDatumDistance;
extern const FieldRule<kind::Metres> movementSafetyDistance;
extern const FieldRule<kind::Metres> movementWinchHeight;
extern const FieldRule<kind::Metres> movementRefSondeDistance;
extern const FieldRule<kind::Metres> movementRadarHeight;
// Constant-distance steps and user-defined steps: the bottom tracking
// percentage. The constant page says "not a number" in a box of its own.
extern const FieldRule<kind::Whole> constStepsPercent;
extern const FieldRule<kind::Whole> userStepsPercent;
// Both steps pages: profiles per day, a whole number from 1. A number that is
// neither up to 24 nor a divisor of 1440 shows the rule's own box on the
// constant-distance page and profilesPerDayNotAccepted on the other.
extern const FieldRule<kind::Whole> profilesPerDay;
extern const RuleBox profilesPerDayNotAccepted;
// Constant-distance steps: the two end depths and the step distance, none
// below zero.
extern const FieldRule<kind::Metres> constStepsStart;
extern const FieldRule<kind::Metres> constStepsEnd;
extern const FieldRule<kind::Metres> constStepsStepDistance;
// User-defined steps: the reference sonde delta, any finite number.
extern const FieldRule<kind::Metres> userStepsDelta;
// Sampling times: whole minutes and seconds not below zero.
extern const FieldRule<kind::Minutes> parkedInterval;
extern const FieldRule<kind::Minutes> parkedOffset;
extern const FieldRule<kind::Seconds> stabilizeDelay;
extern const FieldRule<kind::Minutes> modemResetInterval;
extern const FieldRule<kind::Minutes> modemResetOffset;
// Meteorological: the schedule, in whole minutes.
extern const FieldRule<kind::Minutes> metInterval;
extern const FieldRule<kind::Minutes> metOffset;
extern const FieldRule<kind::Minutes> metDuration;  // is also below the interval (METLogic)
// Meteorological: the solar radiation sensor's calibration and the barometer.
extern const FieldRule<kind::Decimal> solarConst;
extern const FieldRule<kind::Decimal> solarResistor;
extern const FieldRule<kind::Decimal> baroCoeff;
extern const FieldRule<kind::Decimal> baroOffset;
// Specialized communications: the Modbus slave ID.
extern const FieldRule<kind::Whole> modbusSlaveId;
// GOES: the self-timed window (seconds) and channel.
extern const FieldRule<kind::Seconds> goesWindow;
extern const FieldRule<kind::Whole> goesChannel;
}  // namespace rules

// ---- templates -------------------------------------------------------------------

template <class K>
std::optional<typename K::Value> readField(const FieldRule<K>& rule, const std::string& text, Boxes& boxes)
{
    static_assert(std::is_arithmetic_v<typename K::Value>, "a field rule stores a number");
    std::optional<typename K::Value> v;
    if constexpr (std::is_same_v<typename K::Value, double>)
        v = readDecimalEntry(rule.reading, text);
    else
        v = readWholeEntry(rule.reading, text);
    if (!v) {
        refuseField(boxes, rule.field, rule.notANumber, text, rule.commaHint);
        return std::nullopt;
    }
    const auto n = static_cast<double>(*v);
    if ((rule.min && n < *rule.min) || (rule.max && n > *rule.max) || (rule.notZero && n == 0.0)) {
        const RuleBox& box = rule.outOfRange.title.empty() ? rule.notANumber : rule.outOfRange;
        refuseField(boxes, rule.field, box, text, rule.commaHint && rule.outOfRange.title.empty());
        return std::nullopt;
    }
    return v;
}

template <class K>
Check checkField(WizState& state, const FieldRule<K>& rule, const std::string& text, Boxes& boxes)
{
    auto v = readField(rule, text, boxes);
    if (!v)
        return Check::Failed;
    state.write(rule.key, *v);
    return Check::Passed;
}

}  // namespace halverd::pagelogic
