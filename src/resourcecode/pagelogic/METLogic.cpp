/*
 * Loads the met page from two dictionaries, WIZARDDEFS and METDEFS, and on a press checks the
 * edited page and stores it back into them. metShown also reconciles what it loads, so the suite
 * it settles on can differ from the stored one. metNext checks the schedule first, then the solar
 * sensor, the barometer and the custom program as far as they are chosen. The checks defined here
 * store a value as soon as it passes, so a refused press can leave part of the entries stored.
 */
#include "pagelogic/METLogic.h"

#include "pagelogic/CustomProgramLogic.h"
#include "pagelogic/MetSetup.h"
#include "pagelogic/PageOrder.h"
#include "text/NumText.h"

namespace halverd::pagelogic {

namespace {

// A whole-number key read as a box: ticked when it reads as a whole number
// other than 0.
bool ticked(const OrderedDict& dict, const std::string& key)
{
    auto v = numtext::readWhole(dict.find(key).value_or(""));
    return v && *v != 0;
}

std::optional<double> finiteKey(const OrderedDict& dict, const std::string& key)
{
    auto text = dict.find(key);
    return text ? numtext::readFinite(*text) : std::nullopt;
}

// ---- the schedule ----------------------------------------------------------------

// An integer entry that must not be below zero: its whole number, or nothing.
std::optional<long long> minutes(const std::string& text)
{
    auto v = numtext::readWhole(text);
    if (!v || !numtext::checkentry(text))
        return std::nullopt;
    return v;
}

Check checksampleintvl(WizState& state, const METShown& shown, Boxes& boxes)
{
    auto v = minutes(shown.interval);
    // A negative number ends here too, as minutes gives nothing for it, and gets the same box as
    // text that is no number.
    if (!v) {
        entryError(
            boxes, "wMetIntvl", "Invalid Entry",
            numtext::notANumberMessage("Entered Value for Sample Interval is not a valid Number", shown.interval));
        return Check::Failed;
    }
    // 0 gets past minutes and is refused here; 1 and 60 are both accepted.
    if (*v < 1 || *v > 60) {
        entryError(boxes, "wMetIntvl", "Invalid Interval",
                   "Entered Value for Sample Interval should be between 1 and 60");
        return Check::Failed;
    }
    state.METDEFS.set("MET_INTVL_Time", numtext::whole(*v));
    return Check::Passed;
}

Check checksampleoffset(WizState& state, const METShown& shown, Boxes& boxes)
{
    auto v = minutes(shown.offset);
    if (!v) {
        entryError(boxes, "wMetOffset", "Invalid Entry",
                   numtext::notANumberMessage("Entered Value for Sample Offset is not a valid Number", shown.offset));
        return Check::Failed;
    }
    // No upper limit is tested here; checksampleperiod compares the offset with the interval. With
    // an interval of 15 an offset of 20 is stored by this check and then refused by that one.
    state.METDEFS.set("MET_INTVL_Offset", numtext::whole(*v));
    return Check::Passed;
}

Check checksampleduration(WizState& state, const METShown& shown, Boxes& boxes)
{
    auto d = minutes(shown.duration);
    // Read from the page and not from MET_INTVL_Time, which still holds the earlier interval when
    // checksampleintvl has refused the new one.
    auto i = numtext::readWhole(shown.interval);
    if (!d || !i) {
        entryError(
            boxes, "wMetDur", "Invalid Entry",
            numtext::notANumberMessage("Entered Value for Sample Duration is not a valid Number", shown.duration));
        return Check::Failed;
    }
    // The duration must be strictly shorter: with an interval of 15, 14 passes and 15 is refused.
    if (*d >= *i) {
        entryError(boxes, "wMetDur", "Invalid Entry",
                   "Entered Value for Sample Duration should not be greater than Sample Interval");
        return Check::Failed;
    }
    state.METDEFS.set("MET_Duration", numtext::whole(*d));
    return Check::Passed;
}

// Compares two entries that have checks of their own, so it stores nothing. With an interval of 15
// the largest offset is 14.
Check checksampleperiod(const METShown& shown, Boxes& boxes)
{
    auto o = numtext::readWhole(shown.offset);
    auto i = numtext::readWhole(shown.interval);
    if (!o || !i || *o >= *i) {
        entryError(boxes, "wMetOffset", "Invalid Entry",
                   "Entered Value for Sample Offset should be less than Sample Interval");
        return Check::Failed;
    }
    return Check::Passed;
}

// ---- the solar radiation sensor ----------------------------------------------------

Check checkcal(WizState& state, const METShown& shown, Boxes& boxes)
{
    auto c = numtext::readFinite(shown.solarConst);
    if (!c) {
        entryError(
            boxes, "wSolarConst", "Invalid Entry",
            numtext::notANumberMessage("Entered Value for Cal Mult/Const is not a valid Number", shown.solarConst));
        return Check::Failed;
    }
    // Only zero is refused; a negative multiplier passes, and checkslrcoeff asks about the value
    // when the coefficient looks doubtful.
    if (*c == 0.0) {
        entryError(boxes, "wSolarConst", "Invalid Entry", "Entered Value for Cal Mult/Const must not be equal to 0");
        return Check::Failed;
    }
    state.WIZARDDEFS.set("solarConstMult", numtext::shortest(*c));
    return Check::Passed;
}

Check checkresis(WizState& state, const METShown& shown, Boxes& boxes)
{
    auto r = numtext::readFinite(shown.solarResistor);
    if (!r || *r < 0) {
        entryError(boxes, "wSolarResisval", "Invalid Entry",
                   numtext::notANumberMessage("Entered Value for Resistor is not a valid Number", shown.solarResistor));
        return Check::Failed;
    }
    // An amplified sensor has no resistor; the answer changes nothing.
    if (*r == 0.0)
        boxes.askYesNo("Pyronometer Type", "Is the pyronometer model: S200X");
    state.WIZARDDEFS.set("solarResistor", numtext::shortest(*r));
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
    // The question is put only for a doubtful coefficient, because && stops at a false left side.
    // A no fails the check and leaves the stored coefficient as it was; a yes stores the doubtful
    // value.
    if (metsetup::solarCoefficientDoubtful(coeff)
        && !boxes.askYesNo("Possible invalid Solar Coefficient/Multiplier value",
                           "Is the value " + numtext::shortest(*c)
                               + " correct?. Please verify if the number should be positive/negative."))
        return Check::Failed;
    state.METDEFS.set("MET_solarRadiationCoeff", numtext::shortest(coeff));
    return Check::Passed;
}

// ---- the barometer -------------------------------------------------------------------

Check checkbarocoeff(WizState& state, const METShown& shown, Boxes& boxes)
{
    auto v = numtext::readFinite(shown.baroCoeff);
    if (!v || *v < 0) {
        entryError(boxes, "wBaroCoeff", "Invalid Entry",
                   numtext::notANumberMessage("Entered Value for Barometer Coefficient is not a valid Number",
                                              shown.baroCoeff));
        return Check::Failed;
    }
    // Comes after the refusal of negative values, so the question only concerns a number that
    // could be stored.
    if (metsetup::baroCoefficientDoubtful(*v)
        && !boxes.askYesNo("Possible invalid Barometer Coefficient value",
                           "Is the value " + numtext::shortest(*v) + " correct?"))
        return Check::Failed;
    state.METDEFS.set("MET_BarometerCoeff", numtext::shortest(*v));
    return Check::Passed;
}

Check checkbarooffset(WizState& state, const METShown& shown, Boxes& boxes)
{
    auto v = numtext::readFinite(shown.baroOffset);
    if (!v) {
        entryError(
            boxes, "wBaroOffset", "Invalid Entry",
            numtext::notANumberMessage("Entered Value for Barometer Offset is not a valid Number", shown.baroOffset));
        return Check::Failed;
    }
    // Split from the test above so that a negative number gets its own message; 0 is accepted.
    if (*v < 0) {
        entryError(boxes, "wBaroOffset", "Invalid Entry", "Entered Value for Barometer Offset should not be negative");
        return Check::Failed;
    }
    state.METDEFS.set("MET_BarometerOffset", numtext::shortest(*v));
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
    const auto& wiz = state.WIZARDDEFS;
    const auto& met = state.METDEFS;
    METShown shown;

    auto suite = numtext::readWhole(wiz.find("metsuitetype").value_or(""));
    // Tested against the table before the cast to int. An unreadable or out-of-range row leaves
    // the suite at METShown's initial value.
    if (suite && *suite >= 0 && *suite < static_cast<long long>(wizdefs::SUITES.size()))
        shown.suite = static_cast<int>(*suite);
    shown.logger = wizdefs::loggerRowOfExt(wiz.find("metloggertype").value_or("")).value_or(0);
    shown.interval = met.find("MET_INTVL_Time").value_or("");
    shown.offset = met.find("MET_INTVL_Offset").value_or("");
    shown.duration = met.find("MET_Duration").value_or("");

    // The boxes are read before the suite is settled, because a ticked solar or barometer box
    // turns suite 0 into 2 below.
    shown.compass = ticked(met, "MET_HasCompass");
    shown.solar = ticked(met, "MET_hasSolar");
    shown.baro = ticked(met, "MET_HasBaro");
    shown.rain = ticked(met, "MET_HasRain");
    // A solar sensor or a barometer needs a met suite: without one the page
    // offers RM Young; with none the two boxes are unticked.
    if (shown.suite == 0 && (shown.solar || shown.baro))
        shown.suite = 2;
    if (shown.suite == 0)
        shown.solar = shown.baro = false;

    shown.solarConst = numtext::decimalEntry(wiz.find("solarConstMult").value_or(""));
    shown.solarResistor = numtext::decimalEntry(wiz.find("solarResistor").value_or(""));

    // The barometer pair is read together: both or neither.
    auto coeff = finiteKey(met, "MET_BarometerCoeff");
    auto offset = finiteKey(met, "MET_BarometerOffset");
    // If either one is missing or unreadable, neither is shown and both fields keep METShown's
    // initial texts.
    if (coeff && offset) {
        shown.baroCoeff = numtext::shortest(*coeff);
        shown.baroOffset = numtext::shortest(*offset);
    }

    if (auto multi = finiteKey(met, "MET_WindSpdMulti"))
        shown.windMulti = *multi;
    // Looks for the unit whose multiplier equals the stored one exactly; the first match ends the
    // search. A multiplier that is in no row stays in windMulti, and windUnit keeps its initial
    // value.
    for (const auto& row : wizdefs::WINDMULTI)
        if (row.multiplier == shown.windMulti) {
            shown.windUnit = row.index;
            break;
        }

    // The GMX settings are read together as well.
    auto model = met.find("MET_GMXModel");
    auto params = met.find("MET_GMXParams");
    auto gmxSolar = numtext::readWhole(met.find("MET_GMXhasSolar").value_or(""));
    // The model and the parameters need only be present, while the solar flag must also read as a
    // whole number. One failure leaves all three at their initial values.
    if (model && params && gmxSolar) {
        shown.gmxModel = *model;
        shown.gmxParams = *params;
        shown.gmxSolar = *gmxSolar != 0;
    }

    // The menu is blanked while the suite is not Custom.
    if (shown.suite == state.consts.Custom)
        shown.customProgram = customProgramShown(programMenu, wiz.find("CustomMetSuite").value_or(""));
    return shown;
}

// Stores the suite as its row number, the form metShown reads back, and gives up the barometer's
// settings when its box is off. No entry is checked here and no box is shown.
void buildMet(WizState& state, const METShown& shown)
{
    if (!shown.baro)
        metsetup::clearBaro(state);
    state.WIZARDDEFS.set("metsuitetype", numtext::whole(shown.suite));
}

NextPage metNext(WizState& state, const METShown& shown, Boxes& boxes)
{
    const auto answers = answersOf(shown);
    CheckRunner run;
    // Row 0 is no met suite, so its schedule entries are neither checked nor stored. hasMet is set
    // to true before the checks run, whatever they find.
    if (shown.suite > 0) {
        state.vars.hasMet = true;
        run.run([&] { return checksampleintvl(state, shown, boxes); })
            .run([&] { return checksampleoffset(state, shown, boxes); })
            .run([&] { return checksampleduration(state, shown, boxes); })
            .run([&] { return checksampleperiod(shown, boxes); });
    }
    // These writers run even when a schedule check has failed, so they get the page's choices on a
    // refused press too.
    metsetup::writeSuiteMode(state, answers);
    metsetup::writeMetLogger(state, answers);
    metsetup::writeSensorFlags(state, answers);
    // checkslrcoeff comes last because it fails silently on an unreadable number and relies on the
    // two checks before it to have shown the box.
    if (shown.solar)
        run.run([&] { return checkcal(state, shown, boxes); })
            .run([&] { return checkresis(state, shown, boxes); })
            .run([&] { return checkslrcoeff(state, shown, boxes); });
    metsetup::writeBaroFlag(state, answers);
    if (shown.baro)
        run.run([&] { return checkbarocoeff(state, shown, boxes); }).run([&] {
            return checkbarooffset(state, shown, boxes);
        });
    if (shown.suite == state.consts.Custom)
        run.run([&] { return checkCustomProgram(state, shown.customProgram, boxes); });
    // Tested only after the last check, so that one press can report several wrong entries.
    if (!run.ok())
        return std::nullopt;
    return pageorder::pageAfter(state, Pages::MET);
}

}  // namespace halverd::pagelogic
