#include "pages/PageCatalog.h"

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

PageFrm* makePage(int number, QWidget* parent, HalverdApp& controller)
{
    using halverd::Pages;
    switch (number) {
    case Pages::Start:
        return new Start(parent, controller);
    case Pages::Depth:
        return new Depth(parent, controller);
    case Pages::Movement:
        return new Movement(parent, controller);
    case Pages::ConstSteps:
        return new ConstSteps(parent, controller);
    case Pages::UserSteps:
        return new UserSteps(parent, controller);
    case Pages::SondeParams:
        return new SondeParams(parent, controller);
    case Pages::Times:
        return new Times(parent, controller);
    case Pages::MET:
        return new MET(parent, controller);
    case Pages::SpComms:
        return new SpComms(parent, controller);
    case Pages::GOES:
        return new GOES(parent, controller);
    case Pages::Review:
        return new Review(parent, controller);
    default:
        return nullptr;
    }
}

QString stationArgument(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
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
    auto* start = qobject_cast<Start*>(window.frame(halverd::Pages::Start));
    if (!start)
        return false;
    // A name relative to the folder the program was started in, as a
    // terminal gives it, is made absolute like the file dialog's answer.
    return start->openStationFile(QDir::cleanPath(QFileInfo(file).absoluteFilePath()));
}
