/*
 * Checks the register map that scadaMapCsv writes as CSV text, along with the quoting of its
 * fields and the path of its file. A map is built from a few inputs, turned into text and split
 * into records, with the header at index 0, so that row n is found at index n + 1. The row counts
 * and some chosen rows then fix the order: status rows, water quality rows by step, parked rows,
 * and met rows if present.
 */
#include "reports/ScadaMapCsv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace halverd;

namespace {

// A map built from its inputs: parameter names with their 16-bit multipliers.
SCADAMap map(std::vector<std::string> names, std::vector<std::string> multipliers, long long steps, bool stepSpecific,
             bool sixteenBit, bool met)
{
    SCADAMap m;
    // Has to be read before names is moved from below.
    m.numparams = static_cast<long long>(names.size());
    m.numsteps = steps;
    m.stepSpecific = stepSpecific;
    m.DataType = sixteenBit ? 1 : 0;
    m.hasMet = met;
    m.ParamList = std::move(names);
    // A 32-bit map ignores the multipliers argument and leaves the field as it was constructed.
    if (sixteenBit)
        m.multipliers = std::move(multipliers);
    m.filename = "/sites/lake1";
    return m;
}

std::vector<std::string> records(const std::string& csv)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < csv.size()) {
        auto end = csv.find("\r\n", start);
        // ASSERT cannot be used in a function that returns a value, so the loop leaves by hand.
        // Going on would add 2 to npos, which wraps to 1 and starts the scan over.
        EXPECT_NE(end, std::string::npos) << "the last record has no CR LF";
        if (end == std::string::npos)
            break;
        out.push_back(csv.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

}  // namespace

TEST(ScadaMapCsv, SixteenBitTwoStepsNoMetHasEveryPdfRowInOrder)
{
    auto r = records(scadaMapCsv(map({"Temp_C", "pH", "Depth_m"}, {"0.01", "0.01", "0.001"}, 2, true, true, false)));
    // The header, 28 status rows, then 3 parameters times 2 steps plus parked: 28 + 9 = 37.
    ASSERT_EQ(r.size(), 1u + 37u);
    EXPECT_EQ(r[0], "Row,Register,Data Type,Description,Step Number,Multiplier,Register Data Type,Scaling Multiplier");
    EXPECT_EQ(r[1], "0,40001,Status,System Battery,,1,16 bit,1");
    EXPECT_EQ(r[28], "27,40028,Status,Last Met Second (ss),,1,16 bit,1");
    EXPECT_EQ(r[29], "28,40029,Water Quality,Temp_C,1,0.01,16 bit,0.01");
    // All parameters of step 1 come first, then those of step 2, then parked. So pH at step 2 is
    // row 28 + 3 + 1 = 32.
    EXPECT_EQ(r[33], "32,40033,Water Quality,pH,2,0.01,16 bit,0.01");
    EXPECT_EQ(r[35], "34,40035,Water Quality,Temp_C,Parked,0.01,16 bit,0.01");
    EXPECT_EQ(r[37], "36,40037,Water Quality,Depth_m,Parked,0.001,16 bit,0.001");
}

TEST(ScadaMapCsv, ThirtyTwoBitWithMetCarriesValuesUnscaled)
{
    auto r = records(scadaMapCsv(map({"Temp_C", "pH", "Depth_m"}, {}, 2, true, false, true)));
    // The 7 met rows follow the 37 others, and the Multiplier column is gone. A 32-bit value takes
    // two registers, so row 37 starts at 40001 + 2 * 37 = 40075.
    ASSERT_EQ(r.size(), 1u + 44u);
    EXPECT_EQ(r[0], "Row,Register,Data Type,Description,Step Number,Register Data Type,Scaling Multiplier");
    EXPECT_EQ(r[2], "1,40003,Status,Profile Controller Status,,32 bit,1");
    EXPECT_EQ(r[38], "37,40075,Meteorlogical,AirTemp_C,Met,32 bit,1");
    EXPECT_EQ(r[44], "43,40087,Meteorlogical,WindDir,Met,32 bit,1");
}

TEST(ScadaMapCsv, StepsSharedAndMetMultipliersWithSixteenBit)
{
    // The store reads a shared map as one step group, whatever the step count.
    auto r = records(scadaMapCsv(map({"Temp_C"}, {"0.01"}, 1, false, true, true)));
    ASSERT_EQ(r.size(), 1u + 28u + 2u + 7u);
    EXPECT_EQ(r[29], "28,40029,Water Quality,Temp_C,Step,0.01,16 bit,0.01");
    EXPECT_EQ(r[30], "29,40030,Water Quality,Temp_C,Parked,0.01,16 bit,0.01");
    // The met multiplier is not among the inputs above, which give 0.01 for Temp_C only.
    EXPECT_EQ(r[34], "33,40034,Meteorlogical,RainFall_mm,Met,0.001,16 bit,0.001");
}

TEST(ScadaMapCsv, DescriptionWithCommaAndQuoteIsQuoted)
{
    auto r = records(scadaMapCsv(map({"Temp, \"raw\"", "pH"}, {"0.1", "0.01"}, 1, true, true, false)));
    ASSERT_EQ(r.size(), 1u + 28u + 4u);
    // The comma forces quotes around the field, and each quote inside it is doubled.
    EXPECT_EQ(r[29], "28,40029,Water Quality,\"Temp, \"\"raw\"\"\",1,0.1,16 bit,0.1");
    EXPECT_EQ(r[31], "30,40031,Water Quality,\"Temp, \"\"raw\"\"\",Parked,0.1,16 bit,0.1");
}

TEST(ScadaMapCsv, FieldQuotingFollowsRfc4180)
{
    struct Case {
        std::string in, out;
    };
    // Only a comma, a quote, a CR or an LF leads to quoting; outer blanks and UTF-8 bytes pass
    // through unchanged.
    for (const Case& c : std::vector<Case>{{"", ""},
                                           {"plain", "plain"},
                                           {"a,b", "\"a,b\""},
                                           {"say \"hi\"", "\"say \"\"hi\"\"\""},
                                           {"two\nlines", "\"two\nlines\""},
                                           {"cr\rhere", "\"cr\rhere\""},
                                           {"caf\xc3\xa9", "caf\xc3\xa9"},
                                           {" blank ", " blank "}})
        EXPECT_EQ(csvField(c.in), c.out) << c.in;
}

TEST(ScadaMapCsv, LocationBesideThePdf)
{
    auto m = map({"Temp_C"}, {"0.01"}, 1, true, true, false);
    // The suffix is added to the map's file name, which has no extension of its own.
    EXPECT_EQ(csvPath(m), std::filesystem::path("/sites/lake1_SCADAMap.csv"));
    EXPECT_EQ(csvPath(m).parent_path(), m.pdfPath().parent_path());
}
