// halverd_drawimages OUTDIR [FILE...]
// Draws Halverd's pictures into OUTDIR: the named files, or all of them when none is
// named. Each file is read back through Qt's image readers before the tool succeeds,
// so a picture that the program could not load fails the build instead.
#include "paint.h"
#include "pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

using halverd::draw::PictureFile;

int fail(const QString& message)
{
    std::fprintf(stderr, "halverd_drawimages: %s\n", qPrintable(message));
    return 1;
}

// Reads every image of the encoded file back; returns an error text or an empty one.
QString readBackError(const QByteArray& bytes, const QString& fileName)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QFileInfo(fileName).suffix().toLatin1());
    const int count = std::max(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        if (!reader.jumpToImage(i) && i > 0)
            return QStringLiteral("cannot reach image %1").arg(i);
        const QImage image = reader.read();
        if (image.isNull())
            return QStringLiteral("does not load: %1").arg(reader.errorString());
    }
    if (fileName.endsWith(QLatin1String(".ico")) && count != 4)
        return QStringLiteral("holds %1 icon images instead of 4").arg(count);
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return fail(QStringLiteral("usage: halverd_drawimages OUTDIR [FILE...]"));

    // Labels and dimension letters must come out in DejaVu Sans; a silent fallback
    // would change their size and could leave the letters out entirely.
    const QString family = QFontInfo(halverd::draw::font(13)).family();
    if (family != QLatin1String("DejaVu Sans"))
        return fail(QStringLiteral("font DejaVu Sans not available (got \"%1\"); install fonts-dejavu-core")
                        .arg(family));

    const QDir outDir(args.first());
    if (!outDir.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("cannot create %1").arg(outDir.path()));

    std::vector<const PictureFile*> selected;
    for (const PictureFile& file : halverd::draw::pictureFiles())
        if (args.size() == 1 || args.contains(file.fileName))
            selected.push_back(&file);
    for (const QString& wanted : args.mid(1)) {
        const bool known = std::any_of(selected.begin(), selected.end(),
                                       [&](const PictureFile* f) { return f->fileName == wanted; });
        if (!known)
            return fail(QStringLiteral("no drawing for %1").arg(wanted));
    }

    try {
        for (const PictureFile* file : selected) {
            const QByteArray bytes = file->encode();
            const QString error = readBackError(bytes, file->fileName);
            if (!error.isEmpty())
                return fail(file->fileName + QStringLiteral(" ") + error);
            QSaveFile out(outDir.filePath(file->fileName));
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
                return fail(QStringLiteral("cannot write %1").arg(out.fileName()));
        }
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    return 0;
}
