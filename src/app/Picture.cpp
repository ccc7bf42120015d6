/*
 * Loads the program's drawings at the sharpness of the screen and shows them in a label that
 * carries a spoken description. picture() prefers the 2x drawing on dense screens and falls back
 * to the plain one. PictureLabel remembers the name and the ratio it last drew for; show, paint
 * and screen-change events compare that ratio with the current one and reload when they differ.
 * Names are brought to one spelling before the description or the 2x file is looked up.
 */
#include "app/Picture.h"

#include "app/Resources.h"

#include <QEvent>
#include <QHash>
#include <QtGlobal>

namespace {

// "images/radardiag.png", whichever separator and leading slash the caller wrote.
QString canonicalName(const QString& relative)
{
    QString name = relative;
    // Separators are changed first, so that a leading backslash is also removed by the loop below.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    return name;
}

// The 2x drawing beside a picture: "images/x.png" -> "images/x@2x.png".
QString doubleName(const QString& relative)
{
    const QString name = canonicalName(relative);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    // True when the file name has no dot or only a leading one, so a dot in a folder name is not
    // taken for an extension. For "images/x.png" the slash is at 6 and the dot at 8, so the suffix
    // goes in before ".png".
    if (dot <= slash + 1)
        return name + QStringLiteral("@2x");
    return name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}

// What each drawing shows, in the words of the page labels it goes with. The letters
// are the dimension letters drawn in the picture.
const QHash<QString, QString>& descriptions()
{
    // Built on the first call and kept. Keys must be in the form canonicalName() returns, with
    // forward slashes and no leading one, and are case-sensitive; a picture without an entry gets
    // an empty description.
    static const QHash<QString, QString> table{
        {QStringLiteral("images/stdpflbg.png"),
         QStringLiteral("Banner: a profiling station, its winch on a platform lowering the sonde "
                        "through the water column")},
        {QStringLiteral("images/water-wave.ico"), QStringLiteral("Halverd icon: a wave with an amber drop above it")},
        {QStringLiteral("images/usrdpthdiag.png"),
         QStringLiteral("Site diagram: maximum water depth (a) from the surface to the bottom, "
                        "park depth (b) down from the surface to the parked sonde")},
        {QStringLiteral("images/usrdpthdiag_wdatum.png"),
         QStringLiteral("Site diagram with datum: maximum water depth (a) from the surface to the "
                        "bottom, park depth (b) up from the datum at the bottom to the parked sonde")},
        {QStringLiteral("images/fixedrefdiag.png"),
         QStringLiteral("Site diagram, fixed reference sonde: maximum water depth (a), park depth (b) "
                        "down from the surface, reference sonde height above the bottom (c), winch "
                        "height above the bottom (d)")},
        {QStringLiteral("images/fixedrefdiag_wdatum.png"),
         QStringLiteral("Site diagram, fixed reference sonde with datum: maximum water depth (a), "
                        "park depth (b) up from the datum at the bottom, reference sonde height above "
                        "the bottom (c), winch height above the bottom (d)")},
        {QStringLiteral("images/radardiag.png"),
         QStringLiteral("Site diagram, radar: maximum water depth (a), park depth (b) down from the "
                        "surface, radar height above the bottom (c), winch height above the bottom (d)")},
        {QStringLiteral("images/radardiag_wdatum.png"),
         QStringLiteral("Site diagram, radar with datum: maximum water depth (a), park depth (b) up "
                        "from the datum at the bottom, radar height above the bottom (c), winch height "
                        "above the bottom (d)")},
        {QStringLiteral("images/stepdepthdiag.png"),
         QStringLiteral("Step diagram: the sonde's stops at equal steps; depth of the shallowest "
                        "stop (a) and of the deepest stop (b), both down from the surface; step "
                        "distance (c) between neighbouring stops")},
        {QStringLiteral("images/stepdepthdiag_wdatum.png"),
         QStringLiteral("Step diagram with datum: the sonde's stops at equal steps; height of the "
                        "shallowest stop (a) and of the deepest stop (b), both up from the datum at "
                        "the bottom; step distance (c) between neighbouring stops")},
        {QStringLiteral("images/constdpthdiag.png"),
         QStringLiteral("Step diagram: the sonde's stops at equal steps; shallowest stop (a) down "
                        "from the surface, deepest stop (b) up from the bottom; step distance (c) "
                        "between neighbouring stops")},
        {QStringLiteral("images/usrdefdepth.png"),
         QStringLiteral("Step diagram: the sonde's stops at uneven depths, one step for each depth "
                        "in the list")},
        {QStringLiteral("images/fixedref_usrdef.png"),
         QStringLiteral("Step diagram, fixed reference sonde: the sonde's stops at uneven depths, one "
                        "step for each depth in the list; reference sonde delta (a) from the "
                        "reference sonde down to the deepest stop")},
        {QStringLiteral("images/GOESdiag.png"),
         QStringLiteral("GOES diagram: the station transmitting to the GOES satellite in self-timed "
                        "windows; the first window opens at the offset after 00:00:00, the next "
                        "ones every interval, each open for the window's length")},
    };
    return table;
}

}  // namespace

// The pixmap takes up the same space in the layout at each ratio, given a 2x drawing exactly twice
// the size of the plain one. The result is null when the picture cannot be loaded.
QPixmap picture(const QString& relative, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1.0) {
        QPixmap twice(resource_path(doubleName(relative)));
        // Without a 2x drawing the plain one at the end serves every ratio.
        if (!twice.isNull()) {
            twice.setDevicePixelRatio(2.0);
            // Ratios above 2 also get the 2x drawing as it is, with no enlarging here.
            if (devicePixelRatio >= 2.0)
                return twice;
            // At fractional ratios (125 %, 150 %) the screen's own pixels, reduced
            // smoothly from the 2x drawing, stay sharp where a reduction while
            // painting would drop pixels from lines and letters.
            const QSize device = (QSizeF(twice.size()) / 2.0 * devicePixelRatio).toSize();
            // A 2x drawing of 600 by 400 at ratio 1.5 gives 300 by 200, times 1.5, so 450 by 300
            // pixels. Both sides are already rounded to whole pixels, so the aspect ratio is
            // ignored to hit that size exactly.
            QPixmap fitted = twice.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // Marks the 450 by 300 pixels as 300 by 200 in layout units; without it the picture
            // would be laid out too large.
            fitted.setDevicePixelRatio(devicePixelRatio);
            return fitted;
        }
    }
    return QPixmap(resource_path(relative));
}

QString pictureDescription(const QString& relative)
{
    // An unknown name yields a null string, which leaves the label without an accessible name.
    return descriptions().value(canonicalName(relative));
}

PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent) {}

PictureLabel::PictureLabel(const QString& relative, QWidget* parent) : QLabel(parent)
{
    setPicture(relative);
}

void PictureLabel::setPicture(const QString& relative)
{
    // Kept because reload() needs the name again whenever the ratio changes; an empty name empties
    // the label.
    name_ = relative;
    reload();
}

qreal PictureLabel::pictureRatio() const
{
    return devicePixelRatioF();
}

void PictureLabel::reload()
{
    // Recorded before loading, so a picture that fails to load is not tried again, with another
    // warning, at each paint. The `::` below is needed because QLabel has a picture() of its own.
    shownRatio_ = pictureRatio();
    const QPixmap pixmap = name_.isEmpty() ? QPixmap() : ::picture(name_, shownRatio_);
    if (pixmap.isNull()) {
        if (!name_.isEmpty())
            qWarning("Picture %s is not built into the program", qPrintable(name_));
        // Picture and description go together, so the previous drawing's words are not read out
        // for an empty label.
        clear();
        setAccessibleName(QString());
        return;
    }
    setPixmap(pixmap);
    setAccessibleName(pictureDescription(name_));
}

bool PictureLabel::event(QEvent* e)
{
    // A move to another screen, or a new scale on the same one, changes the ratio.
    // Not every Qt version tells a widget of the second, so a paint at a ratio the
    // picture was not drawn for catches up before the label draws.
    bool ratioMayChange = e->type() == QEvent::ScreenChangeInternal || e->type() == QEvent::Paint;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // This event type exists only from Qt 6.6 on, hence the version check.
    ratioMayChange = ratioMayChange || e->type() == QEvent::DevicePixelRatioChange;
#endif
    // reload() stores the new ratio, so the repaint it asks for finds the two equal and does not
    // reload again. Going from 1.0 to 1.5 loads once.
    if (ratioMayChange && !name_.isEmpty() && !qFuzzyCompare(pictureRatio(), shownRatio_))
        reload();
    // The base class handles the event last, so a paint already draws the reloaded picture.
    return QLabel::event(e);
}

// event() does not test the ratio for a show event, so the same test is made here, ahead of the
// first paint.
void PictureLabel::showEvent(QShowEvent* e)
{
    // The label may have been built before its window knew its screen.
    if (!name_.isEmpty() && !qFuzzyCompare(pictureRatio(), shownRatio_))
        reload();
    QLabel::showEvent(e);
}
