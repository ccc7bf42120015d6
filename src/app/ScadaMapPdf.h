#pragma once

#include "finish/Finish.h"
#include "reports/ScadaMap.h"

#include <QString>

#include <cstddef>
#include <filesystem>
#include <functional>

class Progress;

// Draws the Modbus register map as a PDF: US letter portrait, 49 rows a page,
// a darkgrey heading row and row-label column, the rows in their colours, one
// text size for the whole table (10 pt, smaller only when a text would not fit
// its cell), the footer and the page number near the bottom. Text stays text,
// so the document can be searched and copied and stays small.
//
// The document goes to a temporary file beside the target and replaces it
// only when complete: a failure or a cancel leaves no file behind, and an
// existing map of that name stays as it was.

// Called after each page with the pages done and the total; false cancels.
using PdfPageProgress = std::function<bool(std::size_t done, std::size_t total)>;

// How the table's cell texts reach the page. `GlyphRuns`: each distinct text
// is laid out once per document (numbers from the glyphs of their digits) and
// a page's cells go out as one run of placed glyphs, the same glyphs at the
// same places as a text drawn on its own. `EachCell`: every cell laid out and
// drawn as a text of its own; slower, and kept as the drawing the first is
// compared with.
enum class MapCellText { GlyphRuns, EachCell };

halverd::MapWriteOutcome writeScadaMapPdf(const halverd::SCADAMap& map, const QString& file,
                                          const PdfPageProgress& progress = {},
                                          MapCellText cellText = MapCellText::GlyphRuns);

// The register-map writer of the finish sequence: draws with a Progress that
// shows the pages and offers "Cancel". `progress` must outlive the writer.
halverd::RegisterMapWriter scadaMapWriter(Progress& progress);
