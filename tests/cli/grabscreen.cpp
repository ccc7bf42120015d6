// Saves what an X display shows as a PNG file: the screenshot of the Windows
// build started under Wine on an Xvfb display (tests/cli/windows_start.sh).
//   halverd_grabscreen OUT.png [OCR.png]      (the display is $DISPLAY)
// The picture is cut to what differs from the empty screen's colour (the
// top-left pixel), so it shows the windows and not the bare background.
// OCR.png, when given, is the same picture three times as large, smoothly
// scaled: text recognition misses small screen text (a 9 pt label, a button
// with its focus frame) that it reads well at that size.
// Exits 1 when the display cannot be read or the file cannot be written.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: halverd_grabscreen OUT.png [OCR.png]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage screenImage = screen ? screen->grabWindow(0).toImage() : QImage();
    QRect used;
    if (!screenImage.isNull()) {
        const QRgb empty = screenImage.pixel(0, 0);
        for (int y = 0; y < screenImage.height(); ++y)
            for (int x = 0; x < screenImage.width(); ++x)
                if (screenImage.pixel(x, y) != empty)
                    used |= QRect(x, y, 1, 1);
    }
    const QImage shot = used.isEmpty() ? screenImage : screenImage.copy(used);
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "halverd_grabscreen: the screen could not be saved to %s\n", argv[1]);
        return 1;
    }
    if (argc == 3) {
        const QImage large = shot.scaled(shot.size() * 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!large.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
            std::fprintf(stderr, "halverd_grabscreen: the screen could not be saved to %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
