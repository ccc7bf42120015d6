/*
 * Maps page numbers to functions that build the pages, and turns a command line into an opened
 * station. One constant table serves both the span handed out and the lookup by number. Opening a
 * station goes through the window's Start page, so the window must be able to give that frame
 * first.
 */
#include "pages/PageCatalog.h"

#include "app/HalverdApp.h"
#include "pages/ConstSteps.h"
#include "pages/Depth.h"
#include "pages/GOES.h"
#include "pages/MET.h"
#include "pages/Movement.h"
#include "pages/Review.h"
#include "pages/SondeParams.h"
#include "pages/SpComms.h"
#include "pages/Start.h"
#include "pages/Times.h"
#include "pages/UserSteps.h"
#include "store/WizDefs.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace {

// A constructor's address cannot be taken; each instantiation gives a plain function of the one
// signature the table's rows hold.
template <class Page>
PageFrm* make(QWidget* parent, HalverdApp& controller)
{
    return new Page(parent, controller);
}

using halverd::Pages;

const PageMakerRow CATALOGUE[] = {
    {Pages::Start, make<Start>},         {Pages::Depth, make<Depth>},
    {Pages::Movement, make<Movement>},   {Pages::ConstSteps, make<ConstSteps>},
    {Pages::UserSteps, make<UserSteps>}, {Pages::SondeParams, make<SondeParams>},
    {Pages::Times, make<Times>},         {Pages::MET, make<MET>},
    {Pages::SpComms, make<SpComms>},     {Pages::GOES, make<GOES>},
    {Pages::Review, make<Review>},
};

}  // namespace

std::span<const PageMakerRow> pageCatalogue()
{
    return CATALOGUE;
}

PageFrm* makePage(int number, QWidget* parent, HalverdApp& controller)
{
    for (const auto& row : CATALOGUE)
        if (row.number == number)
            return row.make(parent, controller);
    return nullptr;
}

QString stationArgument(const QStringList& arguments)
{
    // Starts at 1 to pass over the program's name: "halverd -x a.hvd" skips "-x" and gives
    // "a.hvd".
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // The argument after "--" is taken as it stands, even with a leading dash.
        if (a == QStringLiteral("--")) {
            return i + 1 < arguments.size() ? arguments[i + 1] : QString();
        }
        if (!a.isEmpty() && !a.startsWith(u'-'))
            return a;
    }
    return {};
}

bool openFromCommandLine(HalverdApp& window, const QStringList& arguments)
{
    const QString file = stationArgument(arguments);
    if (file.isEmpty())
        return false;
    // The cast gives null for a missing frame as well as for one of another class.
    auto* start = qobject_cast<Start*>(window.frame(halverd::Pages::Start));
    if (!start)
        return false;
    // A name relative to the folder the program was started in, as a
    // terminal gives it, is made absolute like the file dialog's answer.
    return start->openStationFile(QDir::cleanPath(QFileInfo(file).absoluteFilePath()));
}
