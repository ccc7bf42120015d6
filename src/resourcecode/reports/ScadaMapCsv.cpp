/*
 * Writes the register map as CSV text by walking the rows of a finished SCADAMap from first to
 * last. Each record takes the map's own cells and adds a row label in front and two columns
 * behind, and every field passes through the same quoting.
 */
#include "reports/ScadaMapCsv.h"

#include "text/FileWriter.h"

namespace halverd {

namespace {

constexpr std::string_view kRecordEnd = "\r\n";

void appendRecord(std::string& out, const std::vector<std::string>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0)
            out += ',';
        out += csvField(fields[i]);
    }
    out += kRecordEnd;
}

}  // namespace

std::filesystem::path csvPath(const SCADAMap& map)
{
    return withSuffix(map.filename, "_SCADAMap.csv");
}

// For example, 5" pipe becomes "5"" pipe", while a text without special characters is returned
// unchanged.
std::string csvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string scadaMapCsv(const SCADAMap& map)
{
    const std::string size(wizdefs::MODDT[static_cast<std::size_t>(map.DataType)]);
    std::vector<std::string> header{"Row"};
    for (std::string_view column : map.columns())
        header.emplace_back(column);
    header.emplace_back("Register Data Type");
    header.emplace_back("Scaling Multiplier");

    std::string out;
    const std::size_t rows = map.rowCount();
    // An estimate of 96 bytes per record to limit reallocation; longer records still fit.
    out.reserve(96 * (rows + 1));
    appendRecord(out, header);
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < rows; ++i) {
        SCADAMap::Row row = map.row(i);
        // The fields must follow the header's order: label, cells, data size, scaling. That makes
        // 7 fields with 32-bit data and 8 with 16-bit data, where the multiplier appears twice.
        fields = map.cells(row);
        fields.insert(fields.begin(), std::to_string(i));
        fields.push_back(size);
        fields.emplace_back(map.sixteenBit() ? std::string(row.multiplier) : std::string("1"));
        appendRecord(out, fields);
    }
    return out;
}

}  // namespace halverd
