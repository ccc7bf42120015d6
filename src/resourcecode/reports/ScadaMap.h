#pragma once

#include "store/WizDefs.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace halverd {

// The Modbus register map of a station: one row per value the logger offers
// the Modbus master (28 status values, the sonde parameters of every step
// group and of the parked position, and 7 met values when met sensors are
// configured), with its colours and its paging. This is the table only; the
// app draws it into the PDF. Rows are computed on demand from a handful of
// inputs, so a map of 59,000 rows costs no more memory than one of 37, and
// any row or page is reached in constant time.
class SCADAMap {
public:
    static constexpr int numstatus = 28;
    static constexpr int METnumparams = 7;
    static constexpr std::size_t rowsPerPage = 49;
    static const std::array<std::string_view, 28> desclist;

    // One row of the table. The views point into the map or into constant
    // tables, so a row stays valid for as long as its map.
    struct Row {
        long long registerNumber = 0;
        std::string_view dataType;
        std::string_view description;
        std::string step;             // "", "1", "2" ..., "Step", "Parked" or "Met"
        std::string_view multiplier;  // meaningful with 16-bit data only
        std::string_view colour;      // a CSS colour keyword
    };

    // Reads the inputs from the store (`createscadamap` of the system without
    // the drawing): SDI_Output_Num, PFL_MaxStepNum with MB_Use_Map,
    // MB_DataType, MB_Type, MB_SlaveID, MET_Mode, ParamNames of `vars` and,
    // for 16-bit data, each parameter's multiplier from SONDEPARAMS. Throws
    // WizardError naming the key when a value is not the number it must be,
    // lies outside its table, or a parameter is missing from the catalogue.
    static SCADAMap createdatatable(const WizState& state, const Vars& vars);

    bool sixteenBit() const { return DataType == 1; }

    // Column names and their shares of the drawing area's width.
    std::vector<std::string_view> columns() const;
    std::vector<double> columnFractions() const;

    std::size_t rowCount() const;
    Row row(std::size_t index) const;
    // The cell texts of a row in column order (4 or 5 of them).
    std::vector<std::string> cells(const Row& row) const;

    // Pages of 49 rows; page p (from 0) holds rows pageFirstRow(p) up to,
    // not including, pageEndRow(p).
    std::size_t pageCount() const;
    std::size_t pageFirstRow(std::size_t page) const { return page * rowsPerPage; }
    std::size_t pageEndRow(std::size_t page) const;

    // "Modbus Protocol: {protocol} \nModbuss Address: {address} \nData Size: {size}"
    std::string footer() const;
    // "Page-{n}/{total}" with n from 1, or "" for a map of one page.
    std::string pageNumberText(std::size_t page) const;

    // Every text a column can hold (a small set, whatever the row count), for
    // sizing the font once for the whole table. The row labels are the row
    // indices, so the longest is that of the last row.
    std::vector<std::string> columnTexts(std::size_t column) const;
    std::string longestRowLabel() const;

    // The document's location: the base path followed by "_SCADAMap.pdf".
    std::filesystem::path pdfPath() const;

    // Inputs, as read from the store.
    long long numparams = 0;
    long long numsteps = 1;
    int DataType = 1;
    bool stepSpecific = false;
    bool hasMet = false;
    std::vector<std::string> ParamList;    // numparams names
    std::vector<std::string> multipliers;  // numparams texts, 16-bit data only
    std::string protocol;                  // "RTU" or "TCP/IP"
    std::string address;                   // MB_SlaveID as stored
    std::filesystem::path filename;        // path of Vars

private:
    std::vector<std::string> stepTexts() const;
};

}  // namespace halverd
