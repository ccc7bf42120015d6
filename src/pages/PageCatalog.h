#pragma once

#include <QString>
#include <QStringList>

#include <span>

class HalverdApp;
class PageFrm;
class QWidget;

// The widgets of each page of the page table (pageorder::pages()), one row
// per page in the table's order, keyed by the page's number.
struct PageMakerRow {
    int number;  // the page's row in the page table
    PageFrm* (*make)(QWidget* parent, HalverdApp& controller);
};
std::span<const PageMakerRow> pageCatalogue();

// Builds the page numbered `number` (a number of Pages) in `parent`; null for
// a number that is no page. The window builds every page it moves to
// through this, in the order the page-order table gives.
PageFrm* makePage(int number, QWidget* parent, HalverdApp& controller);

// The station file named on the wizard's command line ("halverd
// STATION.hvd", as the file manager starts it): the first argument after
// the program's name that is no option, or "" when there is none.
QString stationArgument(const QStringList& arguments);

// Opens the station file the arguments name on the Start page, exactly as
// "Open" of "Modify existing station" opens it, with the same boxes (a file
// that cannot be read gets the Start page's own message). True when a
// station was opened; false when none was named or it was refused.
bool openFromCommandLine(HalverdApp& window, const QStringList& arguments);
