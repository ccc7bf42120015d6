#include "pagelogic/METLogic.h"

#include "pagelogic/CustomProgramLogic.h"
#include "pagelogic/FieldRules.h"
#include "pagelogic/MetSetup.h"
#include "pagelogic/PageOrder.h"
#include "text/NumText.h"

namespace halverd::pagelogic {

namespace {

// A whole-number key read as a box: ticked when it reads as a whole number
// other than 0.
template <class K>
bool ticked(const WizState& state, const Key<K>& key)
{
    auto v = numtext::readWhole(state.find(key).value_or(""));
    return v && *v != 0;
}

std::optional<double> finiteKey(const WizState& state, const Key<kind::Decimal>& key)
{
    auto text = state.find(key);
    return text ? numtext::readFinite(*text) : std::nullopt;
}

// ---- the schedule ----------------------------------------------------------------

constexpr RuleBox kDurationAboveInterval{
    "Invalid Entry", "Entered Value for Sample Duration should not be greater than Sample Interval"};

Check checksampleduration(WizState& state, const METShown& shown, Boxes& boxes)
{
    const auto& rule = rules::metDuration;
    auto d = readField(rule, shown.duration, boxes);
    if (!d)
        return Check::Failed;
    // An interval that is no number leaves nothing to compare with.
    auto i = numtext::readWhole(shown.interval);
    if (!i) {
        refuseField(boxes, rule.field, rule.notANumber, shown.duration, rule.commaHint);
        return Check::Failed;
    }
    if (*d >= *i) {
        refuseField(boxes, rule.field, kDurationAboveInterval, shown.duration, false);
        return Check::Failed;
    }
    state.write(rule.key, *d);
    return Check::Passed;
}

Check checksampleperiod(const METShown& shown, Boxes& boxes)
{
    auto o = numtext::readWhole(shown.offset);
    auto i = numtext::readWhole(shown.interval);
    if (!o || !i || *o >= *i) {
        entryError(boxes, fieldId(METField::Offset), "Invalid Entry",
                   "Entered Value for Sample Offset should be less than Sample Interval");
        return Check::Failed;
    }
    return Check::Passed;
}

// ---- the solar radiation sensor ----------------------------------------------------

Check checkresis(WizState& state, const METShown& shown, Boxes& boxes)
{
    auto r = readField(rules::solarResistor, shown.solarResistor, boxes);
    if (!r)
        return Check::Failed;
    // An amplified sensor has no resistor; the answer changes nothing.
    if (*r == 0.0)
        boxes.askYesNo("Pyronometer Type", "Is the pyronometer model: S200X");
    state.write(rules::solarResistor.key, *r);
    return Check::Passed;
}

Check checkslrcoeff(WizState& state, const METShown& shown, Boxes& boxes)
{
    auto c = numtext::readFinite(shown.solarConst);
    auto r = numtext::readFinite(shown.solarResistor);
    // The multiplier or resistor check has already said what is wrong.
    if (!c || !r)
        return Check::Failed;
    const double coeff = metsetup::solarCoefficient(*c, *r);
    if (metsetup::solarCoefficientDoubtful(coeff)
        && !boxes.askYesNo("Possible invalid Solar Coefficient/Multiplier value",
                           "Is the value " + numtext::shortest(*c)
                               + " correct?. Please verify if the number should be positive/negative."))
        return Check::Failed;
    state.write(keys::met::MET_solarRadiationCoeff, coeff);
    return Check::Passed;
}

// ---- the barometer -------------------------------------------------------------------

Check checkbarocoeff(WizState& state, const METShown& shown, Boxes& boxes)
{
    auto v = readField(rules::baroCoeff, shown.baroCoeff, boxes);
    if (!v)
        return Check::Failed;
    if (metsetup::baroCoefficientDoubtful(*v)
        && !boxes.askYesNo("Possible invalid Barometer Coefficient value",
                           "Is the value " + numtext::shortest(*v) + " correct?"))
        return Check::Failed;
    state.write(rules::baroCoeff.key, *v);
    return Check::Passed;
}

metsetup::MetAnswers answersOf(const METShown& shown)
{
    metsetup::MetAnswers a;
    a.suite = shown.suite;
    a.logger = shown.logger;
    a.compass = shown.compass;
    a.solar = shown.solar;
    a.baro = shown.baro;
    a.rain = shown.rain;
    a.gmxModel = shown.gmxModel;
    a.gmxParams = shown.gmxParams;
    a.gmxSolar = shown.gmxSolar;
    a.windMulti = shown.windMulti;
    return a;
}

}  // namespace

METShown metShown(const WizState& state, const std::vector<std::string>& programMenu)
{
    METShown shown;

    auto suite = numtext::readWhole(state.find(keys::wizard::metsuitetype).value_or(""));
    if (suite && *suite >= 0 && *suite < static_cast<long long>(wizdefs::SUITES.size()))
        shown.suite = static_cast<int>(*suite);
    shown.logger = wizdefs::loggerRowOfExt(state.find(keys::wizard::metloggertype).value_or("")).value_or(0);
    shown.interval = state.find(keys::met::MET_INTVL_Time).value_or("");
    shown.offset = state.find(keys::met::MET_INTVL_Offset).value_or("");
    shown.duration = state.find(keys::met::MET_Duration).value_or("");

    shown.compass = ticked(state, keys::met::MET_HasCompass);
    shown.solar = ticked(state, keys::met::MET_hasSolar);
    shown.baro = ticked(state, keys::met::MET_HasBaro);
    shown.rain = ticked(state, keys::met::MET_HasRain);
    // A solar sensor or a barometer needs a met suite: without one the page
    // offers RM Young; with none the two boxes are unticked.
    if (shown.suite == 0 && (shown.solar || shown.baro))
        shown.suite = 2;
    if (shown.suite == 0)
        shown.solar = shown.baro = false;

    shown.solarConst = numtext::decimalEntry(state.find(keys::wizard::solarConstMult).value_or(""));
    shown.solarResistor = numtext::decimalEntry(state.find(keys::wizard::solarResistor).value_or(""));

    // The barometer pair is read together: both or neither.
    auto coeff = finiteKey(state, keys::met::MET_BarometerCoeff);
    auto offset = finiteKey(state, keys::met::MET_BarometerOffset);
    if (coeff && offset) {
        shown.baroCoeff = numtext::shortest(*coeff);
        shown.baroOffset = numtext::shortest(*offset);
    }

    if (auto multi = finiteKey(state, keys::met::MET_WindSpdMulti))
        shown.windMulti = *multi;
    for (const auto& row : wizdefs::WINDMULTI)
        if (row.multiplier == shown.windMulti) {
            shown.windUnit = row.index;
            break;
        }

    // The GMX settings are read together as well.
    auto model = state.find(keys::met::MET_GMXModel);
    auto params = state.find(keys::met::MET_GMXParams);
    auto gmxSolar = numtext::readWhole(state.find(keys::met::MET_GMXhasSolar).value_or(""));
    if (model && params && gmxSolar) {
        shown.gmxModel = *model;
        shown.gmxParams = *params;
        shown.gmxSolar = *gmxSolar != 0;
    }

    // The menu is blanked while the suite is not Custom.
    if (shown.suite == state.consts.Custom)
        shown.customProgram = customProgramShown(programMenu, state.find(keys::wizard::CustomMetSuite).value_or(""));
    return shown;
}

void buildMet(WizState& state, const METShown& shown)
{
    if (!shown.baro)
        metsetup::clearBaro(state);
    state.write(keys::wizard::metsuitetype, shown.suite);
}

NextPage metNext(WizState& state, const METShown& shown, Boxes& boxes)
{
    const auto answers = answersOf(shown);
    CheckRunner run;
    if (shown.suite > 0) {
        state.vars.hasMet = true;
        run.run([&] { return checkField(state, rules::metInterval, shown.interval, boxes); })
            .run([&] { return checkField(state, rules::metOffset, shown.offset, boxes); })
            .run([&] { return checksampleduration(state, shown, boxes); })
            .run([&] { return checksampleperiod(shown, boxes); });
    }
    metsetup::writeSuiteMode(state, answers);
    metsetup::writeMetLogger(state, answers);
    metsetup::writeSensorFlags(state, answers);
    if (shown.solar)
        run.run([&] { return checkField(state, rules::solarConst, shown.solarConst, boxes); })
            .run([&] { return checkresis(state, shown, boxes); })
            .run([&] { return checkslrcoeff(state, shown, boxes); });
    metsetup::writeBaroFlag(state, answers);
    if (shown.baro)
        run.run([&] { return checkbarocoeff(state, shown, boxes); }).run([&] {
            return checkField(state, rules::baroOffset, shown.baroOffset, boxes);
        });
    if (shown.suite == state.consts.Custom)
        run.run([&] { return checkCustomProgram(state, shown.customProgram, boxes); });
    if (!run.ok())
        return std::nullopt;
    return pageorder::pageAfter(state, Pages::MET);
}

}  // namespace halverd::pagelogic
