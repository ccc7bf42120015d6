#include "app/Picture.h"
#include "support/PageTestMain.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QTest>

#include <cmath>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A label whose screen ratio the test chooses: the offscreen platform has one screen
// at ratio 1, and the scale factor cannot change inside one process.
class RatioLabel : public PictureLabel {
public:
    qreal ratio = 1.0;

protected:
    qreal pictureRatio() const override { return ratio; }
};

QString accessibleName(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Mean difference per channel (0..255) between the 2x drawing reduced to 1x and the
// 1x drawing: under 1 for the same drawing, above 1.7 for the most alike two diagrams.
double meanDifference(const QImage& once, const QImage& twice)
{
    const QImage a = once.convertToFormat(QImage::Format_ARGB32);
    const QImage b = twice.scaled(once.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qRed(pa[x]) - qRed(pb[x])) + std::abs(qGreen(pa[x]) - qGreen(pb[x]))
                   + std::abs(qBlue(pa[x]) - qBlue(pb[x]));
    }
    return sum / (3.0 * a.width() * a.height());
}

}  // namespace

class PictureTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void loadsAtEachRatio_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");  // logical size
        const QSize site(230, 330), step(200, 330);
        QTest::newRow("banner") << u"images/stdpflbg.png"_s << QSize(150, 480);
        for (const char* n : {"usrdpthdiag", "usrdpthdiag_wdatum", "fixedrefdiag", "fixedrefdiag_wdatum", "radardiag",
                              "radardiag_wdatum"})
            QTest::newRow(n) << u"images/%1.png"_s.arg(QLatin1String(n)) << site;
        for (const char* n :
             {"stepdepthdiag", "stepdepthdiag_wdatum", "constdpthdiag", "usrdefdepth", "fixedref_usrdef"})
            QTest::newRow(n) << u"images/%1.png"_s.arg(QLatin1String(n)) << step;
        QTest::newRow("GOES, Windows separator") << u"images\\GOESdiag.png"_s << QSize(220, 250);
    }
    void loadsAtEachRatio()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);

        const QPixmap once = picture(name, 1.0);
        QCOMPARE(once.size(), size);
        QCOMPARE(once.devicePixelRatio(), 1.0);

        const QPixmap twice = picture(name, 2.0);
        QCOMPARE(twice.size(), size * 2);
        QCOMPARE(twice.devicePixelRatio(), 2.0);
        QCOMPARE(twice.deviceIndependentSize(), QSizeF(size));
        // The 2x file is the same drawing, not another picture.
        QVERIFY2(meanDifference(once.toImage(), twice.toImage()) < 1.3, "2x drawing differs from 1x");

        // A fractional ratio gets the screen's own pixels, at the same logical size.
        const QPixmap half = picture(name, 1.5);
        QCOMPARE(half.devicePixelRatio(), 1.5);
        QCOMPARE(half.size(), (QSizeF(size) * 1.5).toSize());
        QVERIFY(std::abs(half.deviceIndependentSize().width() - size.width()) < 1.0);

        const QString text = pictureDescription(name);
        QVERIFY2(!text.isEmpty(), qPrintable(name));
        for (const char* pathPart : {"images", ".png", "/", "\\"})
            QVERIFY2(!text.contains(QLatin1String(pathPart)), qPrintable(text));
    }

    // Every picture built in has its 2x drawing and a description, so one added to
    // the build without them is caught.
    void everyBuiltInPictureIsComplete()
    {
        const QStringList files = QDir(u":/images"_s).entryList(QDir::Files);
        QVERIFY(files.contains(u"GOESdiag.png"_s));
        for (const QString& file : files) {
            if (file.contains(u"@2x"_s))
                continue;
            QVERIFY2(!pictureDescription(u"images/"_s + file).isEmpty(), qPrintable(file));
            if (file.endsWith(u".png"_s)) {
                const QString twice = QString(file).replace(u".png"_s, u"@2x.png"_s);
                QVERIFY2(files.contains(twice), qPrintable(file));
            }
        }
    }

    void descriptionsSayWhatDiffers()
    {
        QCOMPARE(pictureDescription(u"/images\\radardiag.png"_s), pictureDescription(u"images/radardiag.png"_s));
        QVERIFY(pictureDescription(u"images/radardiag.png"_s) != pictureDescription(u"images/radardiag_wdatum.png"_s));
        QVERIFY(pictureDescription(u"images/radardiag_wdatum.png"_s).contains(u"datum"_s));
        QVERIFY(pictureDescription(u"images/fixedref_usrdef.png"_s).contains(u"reference sonde delta (a)"_s));
        QVERIFY(pictureDescription(u"images/constdpthdiag.png"_s).contains(u"step distance (c)"_s));
    }

    void missingPictureIsNullNotACrash()
    {
        QVERIFY(picture(u"images/nothing.png"_s, 1.0).isNull());
        QVERIFY(picture(u"images/nothing.png"_s, 2.0).isNull());
        QVERIFY(picture(QString(), 2.0).isNull());
        QVERIFY(pictureDescription(u"images/nothing.png"_s).isEmpty());

        auto label = std::make_unique<PictureLabel>();
        label->setPicture(u"images/radardiag.png"_s);
        QTest::ignoreMessage(QtWarningMsg, "Picture images/nothing.png is not built into the program");
        label->setPicture(u"images/nothing.png"_s);
        QVERIFY(label->pixmap().isNull());
        QVERIFY(accessibleName(label.get()).isEmpty());
    }

    void iconHoldsSeveralSizes()
    {
        QImageReader reader(u":/images/water-wave.ico"_s);
        QList<int> sizes;
        for (int i = 0; i < reader.imageCount(); ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(image.width(), image.height());
            sizes << image.width();
        }
        QCOMPARE(sizes, (QList<int>{16, 32, 48, 256}));
    }

    // The label shows the drawing for its screen, draws it again when the ratio
    // changes, and keeps its logical size so the page layout does not move.
    void labelFollowsTheScreenRatio()
    {
        auto label = std::make_unique<RatioLabel>();
        label->setPicture(u"images/stepdepthdiag.png"_s);
        QCOMPARE(label->pictureName(), u"images/stepdepthdiag.png"_s);
        QCOMPARE(label->pixmap().devicePixelRatio(), 1.0);
        QCOMPARE(label->pixmap().size(), QSize(200, 330));
        const QSize hint = label->sizeHint();

        label->ratio = 2.0;
        QEvent screenChange(QEvent::ScreenChangeInternal);
        QCoreApplication::sendEvent(label.get(), &screenChange);
        QCOMPARE(label->pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(label->pixmap().size(), QSize(400, 660));
        QCOMPARE(label->sizeHint(), hint);

        // Shown after its window moved: the show catches up with the ratio too.
        label->ratio = 1.0;
        label->show();
        QVERIFY(QTest::qWaitForWindowExposed(label.get(), kWindowTimeout));
        QCOMPARE(label->pixmap().devicePixelRatio(), 1.0);

        // A new scale on the same screen: the next paint draws at the new ratio.
        label->ratio = 2.0;
        label->repaint();
        QCOMPARE(label->pixmap().devicePixelRatio(), 2.0);

        // A new picture comes at the current ratio.
        label->ratio = 2.0;
        label->setPicture(u"images/GOESdiag.png"_s);
        QCOMPARE(label->pixmap().size(), QSize(440, 500));
    }

    void labelIsNamedByWhatItShows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("site") << u"images/radardiag_wdatum.png"_s;
        QTest::newRow("step") << u"images/fixedref_usrdef.png"_s;
        QTest::newRow("GOES") << u"images\\GOESdiag.png"_s;
        QTest::newRow("banner") << u"images/stdpflbg.png"_s;
    }
    void labelIsNamedByWhatItShows()
    {
        QFETCH(QString, name);
        auto label = std::make_unique<PictureLabel>(u"images/usrdpthdiag.png"_s);
        label->setPicture(name);
        const QString spoken = accessibleName(label.get());
        QCOMPARE(spoken, pictureDescription(name));
        QVERIFY(!spoken.isEmpty());
        QVERIFY2(!spoken.contains(u"images"_s) && !spoken.contains(u".png"_s), qPrintable(spoken));
        // The real label draws at its own ratio (1 on the offscreen screen).
        QCOMPARE(label->pixmap().devicePixelRatio(), label->devicePixelRatioF());
    }
};

HALVERD_PAGE_TEST(PictureTest)
#include "PictureTest.moc"
