#pragma once

#include "reports/ScadaMap.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace halverd {

// The register map as data for a SCADA integrator: the rows of the PDF in
// the same order, one column per PDF column (the row label first, as the
// PDF's left column shows it), then the register's data size ("32 bit" or
// "16 bit") and the multiplier that scales its raw value. A 32-bit value is
// carried whole, so its scaling multiplier is "1"; a 16-bit value carries
// the multiplier the PDF shows.
//
// The text follows RFC 4180: a header row, CR LF after every record on every
// system, and a field quoted (its quotes doubled) only when it holds a comma,
// a double quote, a CR or a LF. It is UTF-8 without a byte order mark; the
// map's texts are the catalogue's ASCII names and the store's values.

// The CSV location: the base path followed by "_SCADAMap.csv".
std::filesystem::path csvPath(const SCADAMap& map);

// One field as RFC 4180 writes it.
std::string csvField(std::string_view text);

// The whole CSV text of a map.
std::string scadaMapCsv(const SCADAMap& map);

}  // namespace halverd
