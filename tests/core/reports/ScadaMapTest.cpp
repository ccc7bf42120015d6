/*
 * Checks the register table that SCADAMap builds from a station's settings: row order, register
 * numbers, cell texts, colours, page splits and the errors for bad settings. The tests build a
 * WizState with modbusStation and pass it to mapOf; where a test needs a setting the builder does
 * not offer, it changes the state between those two calls. The expected rows run in a fixed order:
 * status rows, one group of parameter rows per step (or one shared group), a parked group, then
 * met rows if they are switched on.
 */
#include "reports/ScadaMap.h"
#include "core/CoreFixture.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace halverd;

namespace {

// A Modbus station with `params` sonde parameters from the Tavro catalogue.
WizState modbusStation(int params, int steps, bool stepSpecific, bool sixteenBit, bool met)
{
    WizState s;
    // A fresh WizState has an empty SONDEPARAMS, so the station is given the whole catalogue here.
    s.SONDEPARAMS.assign(wizdefs::TAVROPARAMS.begin(), wizdefs::TAVROPARAMS.end());
    std::string names;
    // Joins the first `params` names with commas and no leading comma, so 3 gives three names and
    // two commas. `params` must not exceed the number of catalogue rows, because the loop does not
    // check it.
    for (int k = 0; k < params; ++k)
        names.append(k ? "," : "").append(wizdefs::TAVROPARAMS[static_cast<std::size_t>(k)].name);
    s.vars.ParamNames = names;
    s.vars.path = "/sites/lake1";
    // This count has to agree with the names joined above: a count of 4 with three names is one of
    // the refused cases below.
    s.PROFILERDEFS.set("SDI_Output_Num", std::to_string(params));
    s.PROFILERDEFS.set("PFL_MaxStepNum", std::to_string(steps));
    s.MODBUSDEFS.set("MB_Use_Map", stepSpecific ? "True" : "False");
    // "1" gives 16 bit rows whose registers go up by one, "0" gives 32 bit rows whose registers go
    // up by two.
    s.MODBUSDEFS.set("MB_DataType", sixteenBit ? "1" : "0");
    s.MODBUSDEFS.set("MB_Type", "0");
    s.MODBUSDEFS.set("MB_SlaveID", "7");
    s.METDEFS.set("MET_Mode", met ? "1" : "0");
    return s;
}

SCADAMap mapOf(const WizState& s)
{
    // Several tests pass a temporary state that is gone once the map is made, so the map must not
    // keep references into it.
    return SCADAMap::createdatatable(s, s.vars);
}

std::vector<std::string> coloursAfterStatus(const SCADAMap& m)
{
    std::vector<std::string> out;
    // Starting at numstatus makes entry 0 the first parameter row.
    for (std::size_t i = SCADAMap::numstatus; i < m.rowCount(); ++i)
        out.emplace_back(m.row(i).colour);
    return out;
}

TEST(ScadaMap, SixteenBitTwoStepsNoMet)
{
    SCADAMap m = mapOf(modbusStation(3, 2, true, true, false));
    // 28 status rows plus 3 parameters x (2 steps + 1 parked group) = 37.
    ASSERT_EQ(m.rowCount(), 37u);
    EXPECT_EQ(m.pageCount(), 1u);
    EXPECT_EQ(m.pageNumberText(0), "");
    EXPECT_EQ(m.columns(),
              (std::vector<std::string_view>{"Register", "Data Type", "Description", "Step Number", "Multiplier"}));
    EXPECT_EQ(m.row(0).registerNumber, 40001);
    // One register per row: 40001 + 36 = 40037.
    EXPECT_EQ(m.row(36).registerNumber, 40037);

    std::vector<std::string> steps;
    for (std::size_t i = 28; i < 37; ++i)
        steps.push_back(m.row(i).step);
    EXPECT_EQ(steps, (std::vector<std::string>{"1", "1", "1", "2", "2", "2", "Parked", "Parked", "Parked"}));
    // The shading starts afresh in each group, so with three rows the first and third share a
    // colour and step 2 opens with its own first shade, lightblue.
    EXPECT_EQ(coloursAfterStatus(m),
              (std::vector<std::string>{"lightgrey", "white", "lightgrey", "lightblue", "powderblue", "lightblue",
                                        "orchid", "violet", "orchid"}));

    // Status rows: empty step, multiplier 1, orange and sandybrown in turn.
    EXPECT_EQ(m.cells(m.row(0)), (std::vector<std::string>{"40001", "Status", "System Battery", "", "1"}));
    EXPECT_EQ(m.row(1).colour, "sandybrown");
    EXPECT_EQ(m.row(27).description, "Last Met Second (ss)");
    // A parameter row carries its catalogue multiplier and name.
    const auto& p0 = wizdefs::TAVROPARAMS[0];
    EXPECT_EQ(m.cells(m.row(28)), (std::vector<std::string>{"40029", "Water Quality", std::string(p0.name), "1",
                                                            std::string(p0.multiplier)}));
}

TEST(ScadaMap, ThirtyTwoBitHasFourColumnsAndRegistersInTwos)
{
    SCADAMap m = mapOf(modbusStation(3, 2, true, false, false));
    // At 32 bit the Multiplier column is gone from the headings, and the cells of a row must
    // shrink with it.
    EXPECT_EQ(m.columns().size(), 4u);
    EXPECT_EQ(m.columnFractions(), (std::vector<double>{0.15, 0.25, 0.45, 0.15}));
    EXPECT_EQ(m.row(1).registerNumber, 40003);
    // Two registers per row: 40001 + 2 x 36 = 40073.
    EXPECT_EQ(m.row(36).registerNumber, 40073);
    EXPECT_EQ(m.cells(m.row(36)).size(), 4u);
    EXPECT_EQ(m.footer(), "Modbus Protocol: RTU \nModbuss Address: 7 \nData Size: 32 bit");
}

TEST(ScadaMap, MetRowsCloseTheTable)
{
    SCADAMap m = mapOf(modbusStation(3, 2, true, true, true));
    // The seven met rows follow the 37 rows of the same station without met, so they fill indices
    // 37 to 43.
    ASSERT_EQ(m.rowCount(), 44u);
    std::vector<std::string> desc, mult, colours;
    for (std::size_t i = 37; i < 44; ++i) {
        auto r = m.row(i);
        EXPECT_EQ(r.dataType, "Meteorlogical");
        EXPECT_EQ(r.step, "Met");
        desc.emplace_back(r.description);
        mult.emplace_back(r.multiplier);
        colours.emplace_back(r.colour);
    }
    EXPECT_EQ(desc, (std::vector<std::string>{"AirTemp_C", "RelativeHumid", "BaroPress_kPa", "RainFall_mm",
                                              "SolarRad_Wm2", "WindSpd", "WindDir"}));
    EXPECT_EQ(mult, (std::vector<std::string>{"0.1", "0.1", "0.1", "0.001", "0.1", "0.1", "0.1"}));
    EXPECT_EQ(colours[0], "lightgreen");
    EXPECT_EQ(colours[1], "palegreen");
    EXPECT_EQ(m.footer(), "Modbus Protocol: RTU \nModbuss Address: 7 \nData Size: 16 bit");
}

TEST(ScadaMap, StepsSharedIsOneGroupWhateverTheStepCount)
{
    SCADAMap m = mapOf(modbusStation(2, 40, false, true, false));
    // The 40 steps do not count here: 2 parameters x (one shared group + one parked group) = 4
    // rows after the status rows.
    ASSERT_EQ(m.rowCount(), 28u + 2 * 2);
    EXPECT_EQ(m.row(28).step, "Step");
    EXPECT_EQ(m.row(29).step, "Step");
    EXPECT_EQ(m.row(30).step, "Parked");
    // Only the exact text "True" asks for a group per step.
    WizState s = modbusStation(2, 40, true, true, false);
    s.MODBUSDEFS.set("MB_Use_Map", "true");
    EXPECT_EQ(mapOf(s).rowCount(), 32u);
}

TEST(ScadaMap, OddStepGroupsLightgreyEvenLightblue)
{
    SCADAMap m = mapOf(modbusStation(1, 3, true, true, false));
    // With one parameter each group is a single row, so these are the first shades of steps 1, 2
    // and 3 and of the parked group.
    EXPECT_EQ(coloursAfterStatus(m), (std::vector<std::string>{"lightgrey", "lightblue", "lightgrey", "orchid"}));
}

TEST(ScadaMap, PagingAt49RowsPerPage)
{
    // 28 status rows + 7 parameters x (2 steps + 1) = 49: one page.
    SCADAMap one = mapOf(modbusStation(7, 2, true, true, false));
    ASSERT_EQ(one.rowCount(), 49u);
    EXPECT_EQ(one.pageCount(), 1u);
    EXPECT_EQ(one.pageNumberText(0), "");

    // 28 + 1 x (14 + 1) + 7 = 50: two pages, the second with row 49 alone.
    SCADAMap two = mapOf(modbusStation(1, 14, true, true, true));
    ASSERT_EQ(two.rowCount(), 50u);
    ASSERT_EQ(two.pageCount(), 2u);
    EXPECT_EQ(two.pageNumberText(0), "Page-1/2");
    EXPECT_EQ(two.pageNumberText(1), "Page-2/2");
    // Page numbers and rows count from zero and the end row is exclusive, so the second page
    // covers index 49 only.
    EXPECT_EQ(two.pageFirstRow(1), 49u);
    EXPECT_EQ(two.pageEndRow(1), 50u);
    EXPECT_EQ(two.longestRowLabel(), "49");
}

TEST(ScadaMap, TenParametersTwentyStepsWithMetFillsFivePages)
{
    SCADAMap m = mapOf(modbusStation(10, 20, true, true, true));
    // 28 + 10 x (20 + 1) + 7 = 245, which is exactly 5 x 49: the last page is full and no empty
    // sixth page may follow.
    ASSERT_EQ(m.rowCount(), 245u);
    EXPECT_EQ(m.row(244).registerNumber, 40245);
    EXPECT_EQ(m.pageCount(), 5u);
    EXPECT_EQ(m.pageEndRow(4) - m.pageFirstRow(4), 49u);
    // Step 20's group: even step, so lightblue first.
    EXPECT_EQ(m.row(28 + 19 * 10).step, "20");
    // The group of step n starts at 28 + (n - 1) x parameters, here row 218; the parked group
    // starts ten rows later at 228.
    EXPECT_EQ(m.row(28 + 19 * 10).colour, "lightblue");
    EXPECT_EQ(m.row(28 + 20 * 10).step, "Parked");
}

TEST(ScadaMap, ColumnTextsHoldTheWidestCells)
{
    // 120 steps give step numbers of three digits, and 28 + 2 x 121 + 7 = 277 rows put the last
    // register at 40277. The checks ask only that these texts are among those returned.
    SCADAMap m = mapOf(modbusStation(2, 120, true, true, true));
    auto regs = m.columnTexts(0);
    EXPECT_NE(std::find(regs.begin(), regs.end(), std::to_string(m.row(m.rowCount() - 1).registerNumber)), regs.end());
    auto steps = m.columnTexts(3);
    EXPECT_NE(std::find(steps.begin(), steps.end(), "120"), steps.end());
    auto desc = m.columnTexts(2);
    EXPECT_NE(std::find(desc.begin(), desc.end(), "Last Parked Year (yyyy)"), desc.end());
}

// One way to spoil a working station: `setup` changes the state and `named` is the text the error
// message has to contain.
struct BadMapCase {
    const char* name;
    std::function<void(WizState&)> setup;
    std::string named;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes,
// so it has to stay in the same namespace as BadMapCase.
void PrintTo(const BadMapCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScadaMapRefuses : public ::testing::TestWithParam<BadMapCase> {};

TEST_P(ScadaMapRefuses, NamingTheValue)
{
    // The starting station has three parameters, so the case with "Bogus" keeps the count right
    // and only the name is wrong.
    WizState s = modbusStation(3, 2, true, true, false);
    GetParam().setup(s);
    try {
        mapOf(s);
        // FAIL records the failure and returns without throwing, so the handler below does not see
        // it.
        FAIL() << "no error";
    } catch (const WizardError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().named), std::string::npos) << e.what();
    }
}

// Some values parse well and must be refused for their size: "-1" is a whole number, and
// 9000000000000000000 still fits in a signed 64 bit integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScadaMapRefuses,
    ::testing::Values(
        BadMapCase{"DataTypeOutsideTable", [](WizState& s) { s.MODBUSDEFS.set("MB_DataType", "2"); }, "MB_DataType"},
        BadMapCase{"ProtocolNotANumber", [](WizState& s) { s.MODBUSDEFS.set("MB_Type", "RTU"); }, "MB_Type"},
        BadMapCase{"StepCountNotANumber", [](WizState& s) { s.PROFILERDEFS.set("PFL_MaxStepNum", "2.5"); },
                   "PFL_MaxStepNum"},
        BadMapCase{"NegativeParameterCount", [](WizState& s) { s.PROFILERDEFS.set("SDI_Output_Num", "-1"); },
                   "SDI_Output_Num"},
        BadMapCase{"FewerNamesThanParameters", [](WizState& s) { s.PROFILERDEFS.set("SDI_Output_Num", "4"); },
                   "ParamNames"},
        BadMapCase{"NameNotInCatalogue", [](WizState& s) { s.vars.ParamNames = "Temp_C,Bogus,pH"; }, "Bogus"},
        BadMapCase{"StepCountBeyondNumbering",
                   [](WizState& s) { s.PROFILERDEFS.set("PFL_MaxStepNum", "9000000000000000000"); }, "PFL_MaxStepNum"}),
    halverd::testing::CaseName{});

}  // namespace
